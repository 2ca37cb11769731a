// The layout of the results screen: twelve lines of boxes, spaced to fit the
// screen's rows, and writing texts and numbers at a place.
#pragma once

#include <cstdint>
#include <string_view>

#include "screen/primitives.h"

namespace zirbelot {

// Rows between two lines: 4 on 50 rows, 3 on 43, 2 on 25.
uint8_t LinePitch();
// First and last row of line k's box (k = 1..12) and the row of its text.
uint8_t LineTop(int k);
uint8_t LineBottom(int k);
uint8_t LineText(int k);

// A number right-aligned in a field of `width` columns at (x, y).
void WriteNumberAt(uint8_t x, uint8_t y, int64_t n, int width);

// The light grey screen with the title, the four headers and every row box.
void DrawResultsBackground();

}  // namespace zirbelot
