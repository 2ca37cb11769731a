// Drawing the PlayField and the status lines around it.
#pragma once

#include <cstdint>

namespace zirbelot {

// Paints the cells of the rectangle (both ends included), then the corner cell,
// the status lines, the corner marks and the parked cursor. The marked flags
// choose the marked look of the ghost (m0) and of worms 1..3.
void DrawField(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t m0, uint8_t m1, uint8_t m2,
               uint8_t m3);

// One cell of the PlayField at its place, in its normal look (an empty cell
// draws nothing). The round draws what changes in a tick with it.
void DrawCell(uint8_t x, uint8_t y);

// Worm q's score on the top line, in its colour on light grey.
void ShowScore(uint8_t q);

}  // namespace zirbelot
