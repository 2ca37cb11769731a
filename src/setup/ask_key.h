// Asking one steering key for a worm in the player setup.
#pragma once

#include <cstdint>

namespace zirbelot {

// Asks one key for a KeyMap slot, at the cursor, shown in the worm's colour.
void AskKey(uint8_t& code, bool& extended, uint8_t colour);

}  // namespace zirbelot
