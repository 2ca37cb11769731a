// The gate: where a worm that enters one comes out.
#pragma once

#include <cstdint>

namespace zirbelot {

// Moves worm q from the gate it entered to the cell the gate leads to.
void PassGate(uint8_t q);

}  // namespace zirbelot
