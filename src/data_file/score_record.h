// The data file's record: 1712 bytes with the identification header, the
// honour lists of the nine levels and the key map, and the record of a fresh
// file.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "state/state.h"

namespace zirbelot {

inline constexpr uint16_t kScoreRecordSize = 1712;
using ScoreBytes = std::array<uint8_t, kScoreRecordSize>;

// The record's bytes as the file holds them, and back. Decoding accepts any
// bytes: a name length above 15 is taken as 15, and a header length above 67
// gives an empty header, which no valid header equals.
ScoreBytes EncodeScoreRecord(const ScoreRecord& record);
ScoreRecord DecodeScoreRecord(std::span<const uint8_t, kScoreRecordSize> bytes);

// The game's check of a data file: a file of `records` whole records holding
// `first` as its first one is the game's when it has exactly one record and
// that record's header is ExpectedHeader; any other file is rebuilt.
bool IsGameFile(uint32_t records, const ScoreRecord& first);
// The same check of a file's content: its length and first bytes.
bool IsGameFileContent(uint64_t size, std::span<const uint8_t> firstBytes);

// ExpectedHeader := the 67 characters that identify the file, made with MakerLine.
void BuildExpectedHeader();
// ScoreFile := the header, empty honour lists and the default keys.
void FreshScoreRecord();

}  // namespace zirbelot
