// The data file "ZIRBELOT.DAT": creating, loading and saving its one record.
// Every failing operation goes through the file-error box and is tried again.
// The open file is shared with the orderly end, which saves without boxes.
#pragma once

#include <cstdint>

#include "data_file/score_record.h"
#include "platform/record_file.h"

namespace zirbelot {

inline constexpr const char* kDataFileName = "ZIRBELOT.DAT";

void CreateScoreFile();
void LoadScoreFile();
void SaveScoreFile();

pc::RecordFile& DataFile();

// Reopens the file and writes ScoreFile as its first record; the code is that
// of the write (103 when the reopen failed).
uint16_t RewriteScoreRecord();

// True once LoadScoreFile has filled ScoreFile from the file in this run.
bool ScoreFileLoaded();
// Forgets the file of an earlier run: closed, and not loaded.
void ForgetScoreFile();

}  // namespace zirbelot
