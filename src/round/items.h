// What the cells do to a worm that enters them, and the timed cross and sun.
#pragma once

#include <cstdint>

namespace zirbelot {

// Applies the cell under worm q's head (a code below 16).
void EnterCell(uint8_t q);
// Lets the cross, then the sun, vanish or appear.
void UpdateTimedItems();

}  // namespace zirbelot
