// A ranking of the results screen: three (worm, value) pairs sorted largest
// first, for the round's scores and for the running totals.
#pragma once

#include <cstdint>

namespace zirbelot {

struct Ranking {
  uint8_t worms[3];
  int32_t values[3];
};

}  // namespace zirbelot
