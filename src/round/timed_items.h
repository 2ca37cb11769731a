// The cross and the sun: what they do to the worm that eats them, and how they
// come onto the field and leave it again.
#pragma once

#include <cstdint>

namespace zirbelot {

// What eating the cross, or the sun, does; q is the worm that eats it.
void EatCross(uint8_t q);
void EatSun(uint8_t q);

// Lets the cross, then the sun, vanish or appear.
void UpdateTimedItems();

}  // namespace zirbelot
