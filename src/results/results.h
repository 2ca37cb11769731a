// The results screen after every round and the honour lists.
#pragma once

#include <cstdint>

void ShowResults();

// Sorts three (worm, value) pairs together, largest value first; equal values
// keep their order.
void SortDescending(uint8_t (&worms)[3], int32_t (&values)[3]);
