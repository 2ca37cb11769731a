// A fixture for the setup screens: the defaults, three named human worms with
// the fresh key map, and helpers for the beeps and the panels' rows.
#pragma once

#include <string>

#include "platform/scripted/scripted_backend.h"
#include "state/state.h"
#include "support/game_test.h"

namespace zirbelot {

class SetupTest : public GameTest {
 protected:
  void Prepare(int rows) {
    UseRows(rows);
    SetDefaults();
    const uint8_t codes[3][4] = {{0x48, 0x4B, 0x4D, 0x50}, {'E', 'S', 'F', 'D'}, {'I', 'J', 'L', 'K'}};
    for (int q = 1; q <= 3; ++q)
      for (int d = 1; d <= 4; ++d) {
        KeyMap[q].code[d] = codes[q - 1][d - 1];
        KeyMap[q].extended[d] = q == 1;
      }
  }
  void NameWorms() {
    Worms[1].name = Name("Anna");
    Worms[2].name = Name("Bert");
    Worms[3].name = Name("Cleo");
  }
  int Beeps() const {
    int n = 0;
    for (const pc::ToneChange& t : backend.Tones()) n += t.hz == 1000;
    return n;
  }
  // The top row of worm q's panel.
  int PanelTop(int q) const { return ScreenRows - 21 + 5 * q; }
};

}  // namespace zirbelot
