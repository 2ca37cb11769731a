// The animation of four heads that runs above the level boxes while the level
// selection waits for a key.
#pragma once

#include <cstdint>

namespace zirbelot {

// New columns (7..54) and directions for the four heads.
void StartWaitAnimation();

// Runs the animation until a key is available, then reads one byte (0 for the
// first half of an extended key) into `key` and sets the text colour to 15.
void WaitAnimation(uint8_t& key);

}  // namespace zirbelot
