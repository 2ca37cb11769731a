// The level selection before every round.
#pragma once

#include <cstdint>

namespace zirbelot {

// Lets the user pick level 1..9 or the random box, or ask for the settings
// screen; on return level is 1..9 and Settings.randomLevel tells whether it
// was drawn at random.
void LevelSelection(uint8_t& level, bool& backToSettings);

}  // namespace zirbelot
