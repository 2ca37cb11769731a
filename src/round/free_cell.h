// The search for a free cell of the field, shared by everything that puts an
// item, a worm or the ghost onto a random empty cell.
#pragma once

#include <cstdint>

namespace zirbelot {

// Draws a column (Random(80) + 1), then a row (Random(ScreenRows) + 1), again
// and again until the cell holds CellEmpty, and stores it in x and y. Only
// interior cells are ever empty, so the cell always lies inside the frame.
// maxDraws bounds the number of tries; false when it ran out, with x and y
// holding the last cell drawn.
//
// Every search is bounded, so that a field without a free cell (one of too few
// rows) cannot hold the game. kEnoughDraws is so many that a field with even a
// hundredth of its cells free runs out with a chance below 1 in 10^400.
inline constexpr int kEnoughDraws = 100'000;
bool FindFreeCell(uint8_t& x, uint8_t& y, int maxDraws = kEnoughDraws);

}  // namespace zirbelot
