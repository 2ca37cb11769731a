// Saving into a data file that other games may share, without losing their
// honour-list entries.
#pragma once

#include <cstdint>

namespace zirbelot {

// Saves ScoreFile into the file, reopened (and created anew when it is gone),
// under the file's lock: the file is read again, this run's new honour-list
// entries go into the lists found there, and that record, with this game's key
// map, is written and becomes ScoreFile. Under the lock it also removes the
// temporary files that games killed inside their save left. The code is that
// of the first step that fails, the reopen's own when that fails.
uint16_t RewriteScoreRecord();
// ScoreFile is what the file holds: the base against which a save finds this
// run's new entries.
void RememberFileRecord();

}  // namespace zirbelot
