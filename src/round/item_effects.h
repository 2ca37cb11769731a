// The effects that EnterCell hands a worm to, one per kind of item, and the
// score arithmetic they share.
#pragma once

#include <cstdint>

namespace zirbelot {

// Adds points to worm q's round score; the score wraps in 16 bits.
void AddPoints(uint8_t q, int points);

void EatCross(uint8_t q);
void EatSun(uint8_t q);
void OpenSurprise(uint8_t q);
void PassGate(uint8_t q);

}  // namespace zirbelot
