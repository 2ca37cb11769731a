// Keys as KeyMap stores them: their 3-column names, and the normalisation that
// both the key assignment and the round controls apply to ordinary keys.
#pragma once

#include <cstdint>

namespace zirbelot {

// Writes the key's name starting one column left of the cursor; the cursor
// stays where it was.
void ShowKeyName(uint8_t code, bool extended);

// Letters to upper case, ä ö ü to Ä Ö Ü, ; : _ to , . -; other codes unchanged.
uint8_t NormaliseKey(uint8_t code);

}  // namespace zirbelot
