// A small, fully specified generator (PCG32), so that one seed gives the same
// game on every machine and with every standard library.
#include "platform/random.h"

#include "platform/machine/machine.h"

namespace pc {
namespace {

uint64_t state = 0x853C49E6748FEA9BULL;
constexpr uint64_t kIncrement = 0xDA3E39CB94B95BDBULL;

uint32_t Next() {
  uint64_t old = state;
  state = old * 6364136223846793005ULL + kIncrement;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

}  // namespace

void SeedRandom(uint32_t seed) {
  state = 0;
  Next();
  state += seed;
  Next();
}

void Randomize() { SeedRandom(TheBackend().Seed()); }

uint32_t Random(uint32_t n) {
  return static_cast<uint32_t>((static_cast<uint64_t>(Next()) * n) >> 32);
}

double RandomReal() { return Next() / 4294967296.0; }

}  // namespace pc
