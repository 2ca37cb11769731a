// The window's keys as the old keyboard's BIOS gave them: a key-down event
// (SDL key and modifiers) or a piece of text input becomes the key bytes the
// game reads. Printable characters come from the text input only, so that the
// keyboard layout, Shift, Caps Lock and dead keys shape them; the key-downs
// give the keys that have no text.
#pragma once

#include "platform/machine/internals_only.h"

#include <SDL_keyboard.h>

#include <string>
#include <string_view>
#include <vector>

namespace pc::win {

struct KeyDown {
  std::string bytes;         // one key: a byte, or 0 and a scan code; empty for none
  bool toggleFull = false;   // Alt+Enter: full screen on or off
};

KeyDown FromKeyDown(SDL_Keycode key, uint16_t modifiers);

// The keys of a text input event, each its CP437 code; characters the code
// page lacks, and those whose glyph has a control key's code, give none.
std::vector<uint8_t> FromText(std::string_view utf8);

}  // namespace pc::win
