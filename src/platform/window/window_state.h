// What the window keeps for the next start: its size and whether it was on
// the whole screen, in the file "window" of the game's configuration
// directory ($XDG_CONFIG_HOME/zirbelot/, ~/.config/zirbelot/ by default).
#pragma once

#include "platform/machine/internals_only.h"

#include <optional>
#include <string>
#include <string_view>

namespace pc::win {

struct WindowState {
  int width = 0, height = 0;  // the size it has when not on the whole screen
  bool fullScreen = false;
  bool operator==(const WindowState&) const = default;
};

// The file's text, and the state a text gives: nullopt for one that is broken
// in any way (a line unknown or missing, a size out of reason), so that the
// window then opens as on a first start.
std::string StateText(const WindowState& state);
std::optional<WindowState> ParseState(std::string_view text);

// The state the last game left, when there is a file and it is sound. Only
// a regular file is read (a FIFO or device there is passed over).
std::optional<WindowState> LoadWindowState();
// Writes the state for the next start, through a new file renamed over the
// old one, into a directory of the runner's own; a failure leaves the old
// state, and the game goes on without a word (it loses nothing of the game).
void SaveWindowState(const WindowState& state);

}  // namespace pc::win
