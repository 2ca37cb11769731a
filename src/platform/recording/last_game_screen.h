// The last screen presented in a game mode, as the end of a record keeps it.
// A copy is taken only when the screen changed since the one before: a tick
// presents the same screen before each of its delays, and a replay that
// catches up goes through hundreds of thousands of them.
#pragma once

#include "platform/text_screen.h"

namespace pc::rec {

class LastGameScreen {
 public:
  void Keep(const TextScreen& screen) {
    // The same screen whose generation has not moved holds the same cells.
    if (&screen == from_ && screen.Generation() == kept_.Generation()) return;
    kept_ = screen;
    from_ = &screen;
  }
  const TextScreen& Screen() const { return kept_; }

 private:
  TextScreen kept_;
  const TextScreen* from_ = nullptr;
};

}  // namespace pc::rec
