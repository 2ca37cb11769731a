// The level selection before every round.
#pragma once

#include <cstdint>

namespace zirbelot {

// What the user decided: the level (1..9), and whether to go back to the
// settings screen instead of starting the round. The level is kept either
// way: the next selection starts on it.
struct LevelChoice {
  uint8_t level;
  bool backToSettings;
};

// Lets the user pick level 1..9 or the random box, starting on `level`, or
// ask for the settings screen; Settings.randomLevel tells whether the chosen
// level was drawn at random.
LevelChoice LevelSelection(uint8_t level);

}  // namespace zirbelot
