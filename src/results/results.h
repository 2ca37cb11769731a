// The results screen after every round and the honour lists.
#pragma once

namespace zirbelot {

// Enters the round into the honour list of the level, the running totals and
// the worms of the day, shows all of it on one screen, saves the data file and
// re-measures the delay scale. The screen stays up when it returns.
void ShowResults();

}  // namespace zirbelot
