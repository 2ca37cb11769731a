// The open data file shared by the loading, saving and ending code.
#pragma once

#include <cstdint>

#include "platform/record_file.h"

namespace zirbelot {

inline constexpr const char* kDataFileName = "ZIRBELOT.DAT";

pc::RecordFile& DataFile();

// Reopens the file and writes ScoreFile as its first record; the code is that
// of the write (103 when the reopen failed).
uint16_t RewriteScoreRecord();

// True once LoadScoreFile has filled ScoreFile from the file in this run.
bool ScoreFileLoaded();
// Forgets the file of an earlier run: closed, and not loaded.
void ForgetScoreFile();

}  // namespace zirbelot
