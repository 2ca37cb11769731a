// The player setup: names, kinds and keys of the three worms.
#pragma once

#include <cstdint>

namespace zirbelot {

// Returns true when a worm's name or kind differs from what it was on entry.
bool PlayerSetup();

// Asks one key for a KeyMap slot, at the cursor, shown in the worm's colour.
void AskKey(uint8_t& code, bool& extended, uint8_t colour);

}  // namespace zirbelot
