// The data file "ZIRBELOT.DAT": creating, loading and saving its one record.
// Every failing operation goes through the file-error box and is tried again.
#pragma once

#include "data_file/score_record.h"

namespace zirbelot {

void CreateScoreFile();
void LoadScoreFile();
void SaveScoreFile();

}  // namespace zirbelot
