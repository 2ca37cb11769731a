// A key as the keyboard helpers read it.
#pragma once

#include <cstdint>

namespace zirbelot {

// A plain key's character code, or an extended key's scan code (the keyboard
// reports an extended key as 0 first).
struct Key {
  uint8_t code = 0;
  bool extended = false;

  bool IsExtended(uint8_t scanCode) const { return extended && code == scanCode; }
  bool IsPlain(uint8_t character) const { return !extended && code == character; }
};

}  // namespace zirbelot
