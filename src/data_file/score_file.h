// The data file "ZIRBELOT.DAT": creating, loading and saving its one record.
// Every failing operation goes through the file-error box and is tried again.
// The open file is shared with the orderly end, which saves without boxes.
#pragma once

#include <cstdint>

#include "data_file/score_record.h"
#include "platform/record_file.h"

namespace zirbelot {

inline constexpr const char* kDataFileName = "ZIRBELOT.DAT";
// Where the bytes of a file that is not the game's are kept before the game
// writes its own record there.
inline constexpr const char* kBackupName = "ZIRBELOT.DAT.bak";

void CreateScoreFile();
void LoadScoreFile();
void SaveScoreFile();

pc::RecordFile& DataFile();

// Reads the file's first record into `into`, which stays as it was when the
// read fails; returns the code.
uint16_t ReadRecord(ScoreRecord& into);
// Keeps the file's bytes in kBackupName; returns the code.
uint16_t KeepForeignBytes();

// True once LoadScoreFile has filled ScoreFile from the file in this run.
bool ScoreFileLoaded();
// Forgets the file of an earlier run: closed, and not loaded.
void ForgetScoreFile();

}  // namespace zirbelot
