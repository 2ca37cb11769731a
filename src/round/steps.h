// Where one step in each Direction leads: column and row offsets, indexed by
// the direction (0 standing still, 1 up, 2 left, 3 right, 4 down).
#pragma once

#include <array>
#include <cstdint>

#include "state/state.h"

namespace zirbelot {

struct Step {
  int8_t dx;
  int8_t dy;
};

inline constexpr std::array<Step, 5> kSteps{{{0, 0}, {0, -1}, {-1, 0}, {1, 0}, {0, 1}}};

// The direction that points back: up against down, left against right; 0 has none.
constexpr uint8_t Opposite(uint8_t direction) {
  return direction == 0 ? 0 : static_cast<uint8_t>(5 - direction);
}

// The code of the cell at (x, y), and CellBorder for a place beyond the table.
// A gate that finds no free cell may leave a head on the outermost frame; a
// step or a look from there must meet a wall, not leave the table.
inline uint8_t CellAt(int x, int y) {
  if (x < 1 || x > 80 || y < 1 || y > 50) return CellBorder;
  return PlayField[x][y];
}

}  // namespace zirbelot
