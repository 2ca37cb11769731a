// The page's key events as the old keyboard's bytes, through one table: a
// key's name as the browser reports it (KeyboardEvent.key: "Escape", "F5",
// "ArrowUp", or the character the key types, "a", "A", "ä", "§") with the
// Ctrl and Alt keys held.
#pragma once

#include <string>
#include <string_view>

namespace pc::web {

struct PageKey {
  std::string_view key;
  bool ctrl = false;
  bool alt = false;
};

// The key bytes: one character code, or 0 and a scan code for an extended
// key; empty when the old keyboard had no such key or the game has no use for
// it (Tab, Ctrl+R), so the browser keeps it.
std::string KeyBytes(const PageKey& key);

}  // namespace pc::web
