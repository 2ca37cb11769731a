// The data file "ZIRBELOT.DAT": one record of 1712 bytes with the honour lists
// and the key map, its loading, saving, the file-error box and the orderly end.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "frame/state.h"

inline constexpr uint16_t kScoreRecordSize = 1712;
using ScoreBytes = std::array<uint8_t, kScoreRecordSize>;

// The record's bytes as the file holds them, and back. Decoding accepts any
// bytes: a name length above 15 is taken as 15, and a header length above 67
// gives an empty header, which no valid header equals.
ScoreBytes EncodeScoreRecord(const ScoreRecord& record);
ScoreRecord DecodeScoreRecord(std::span<const uint8_t, kScoreRecordSize> bytes);

// ExpectedHeader := the 67 characters that identify the file, made with MakerLine.
void BuildExpectedHeader();
// ScoreFile := the header, empty honour lists and the default keys.
void FreshScoreRecord();

void CreateScoreFile();
void LoadScoreFile();
void SaveScoreFile();
// Shows the box for a platform error code and waits for a key: returns for a
// retry, or ends the program with ExitProgram(5) on Esc.
void FileErrorBox(uint16_t code);
// Saves (unless code is 5), restores the text mode, writes the farewell and
// ends the program with the exit code.
[[noreturn]] void ExitProgram(int code);
// At a signal: one attempt to save, without boxes, once the file has been
// loaded; then the mode found at start is restored.
void SaveAndRestoreOnSignal();
