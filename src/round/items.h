// What a cell does to the worm that enters it, and the score arithmetic that
// the effects of the items share.
#pragma once

#include <cstdint>

namespace zirbelot {

// Applies the cell under worm q's head (a code below 16).
void EnterCell(uint8_t q);

// Adds points to worm q's round score; the score wraps in 16 bits.
void AddPoints(uint8_t q, int points);

}  // namespace zirbelot
