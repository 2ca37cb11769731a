// The steering of computer worms.
#pragma once

#include <cstdint>

void ComputerSteer(uint8_t q);
