// The random generator: seeded once through the backend (from the clock, or a
// fixed seed), then Random(n) in 0..n-1 and a real in [0, 1).
#pragma once

#include <cstdint>

namespace pc {

void Randomize();
void SeedRandom(uint32_t seed);
// 0 when n is 0.
uint32_t Random(uint32_t n);
double RandomReal();

}  // namespace pc
