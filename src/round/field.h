// Drawing the PlayField and the status lines around it.
#pragma once

#include <array>
#include <cstdint>

namespace zirbelot {

// Which figures are drawn in their marked look: [0] the ghost, [1..3] the worms.
using Marks = std::array<bool, 4>;

// The marks the round's flags choose: each flag set marks its figure.
Marks RoundMarks();

// Paints the cells of the rectangle (both ends included), then the corner cell,
// the status lines, the corner marks and the parked cursor; the marked figures
// in their marked look.
void DrawField(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const Marks& marked);

// One cell of the PlayField at its place, in its normal look (an empty cell
// draws nothing). The round draws what changes in a tick with it.
void DrawCell(uint8_t x, uint8_t y);

// Worm q's score on the top line, in its colour on light grey.
void ShowScore(uint8_t q);

}  // namespace zirbelot
