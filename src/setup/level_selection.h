// The level selection with its waiting animation.
#pragma once

#include <cstdint>

// Lets the user pick level 1..9 or the random box; on return level is 1..9.
void LevelSelection(uint8_t& level, bool& backToSettings);

// Runs the animation of four heads until a key is available, then reads one byte.
void WaitAnimation(uint8_t& key);
