// The results screen after every round and the honour lists.
#pragma once

#include <cstdint>

namespace zirbelot {

// Enters the round into the honour list of the level, the running totals and
// the worms of the day, shows all of it on one screen, saves the data file and
// re-measures the delay scale. The screen stays up when it returns.
void ShowResults();

// Sorts three (worm, value) pairs together, largest value first; equal values
// keep their order.
void SortDescending(uint8_t (&worms)[3], int32_t (&values)[3]);

}  // namespace zirbelot
