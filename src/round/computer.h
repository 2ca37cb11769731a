// The steering of computer worms.
#pragma once

#include <cstdint>

namespace zirbelot {

void ComputerSteer(uint8_t q);

}  // namespace zirbelot
