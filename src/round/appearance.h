// How the timed items and the ghost come and go at random.
#pragma once

#include <cstdint>

#include "platform/random.h"

namespace zirbelot {

// A chance c gives odds of 1 in (100 - c) per tick.
inline bool ChanceHits(uint8_t chance) { return pc::Random(100u - chance) == 1; }

// The most cells a newcomer draws in search of a free one; on a field without
// room it stays away for this tick.
inline constexpr int kAppearDraws = 4000;

}  // namespace zirbelot
