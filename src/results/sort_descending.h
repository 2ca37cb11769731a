// The stable three-pair sort of the rankings.
#pragma once

#include <cstdint>

namespace zirbelot {

// Sorts three (worm, value) pairs together, largest value first; equal values
// keep their order.
void SortDescending(uint8_t (&worms)[3], int32_t (&values)[3]);

}  // namespace zirbelot
