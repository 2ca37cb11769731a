// The surprise item: one of seven effects drawn at random.
#pragma once

#include <cstdint>

namespace zirbelot {

// Draws and applies the effect of the surprise that worm q has entered.
void OpenSurprise(uint8_t q);

}  // namespace zirbelot
