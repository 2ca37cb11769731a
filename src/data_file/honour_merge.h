// Several games share one data file: each save enters the saving game's new
// honour-list entries into the lists that the file holds by then.
#pragma once

#include "state/state.h"

namespace zirbelot {

// Enters into the honour lists of `found` (the file as it is now, perhaps
// changed by other games) every entry that `mine` has and `seen` (the file as
// this game last read or wrote it) has not, with the insertion rule. They are
// entered from the bottom of each list up, so that entries of equal points
// keep the order they have in `mine`.
void MergeNewEntries(ScoreRecord& found, const ScoreRecord& seen, const ScoreRecord& mine);

}  // namespace zirbelot
