// The prompt after a round and the key wait after the results.
#include "round/after_round.h"

#include <cstdint>

#include "platform/console.h"
#include "round/field.h"
#include "screen/colours.h"
#include "screen/key_codes.h"
#include "screen/primitives.h"
#include "state/state.h"
#include "state/texts.h"

namespace zirbelot {

namespace {

// Reads one key and keeps its code in LastKey.
Key NextKey() {
  const Key k = ReadKeyPair();
  LastKey = k.code;
  return k;
}

// The field above the prompt row, with the round's marks or every mark set.
void DrawTrails(uint8_t bottomRow, bool allTrails) {
  DrawField(1, 2, 80, bottomRow, allTrails ? Marks{true, true, true, true} : RoundMarks());
}

void ShowPrompt() {
  uint8_t row = static_cast<uint8_t>(ScreenRows - 1);
  ShadowBox({27, row, 52, row}, colour::Cyan, colour::DarkGray, colour::LightGray);
  pc::TextColor(colour::White);
  pc::GotoXY(29, row);
  pc::Write(Text(TextId::AfterRoundPrompt));
}

}  // namespace

void EndOfRoundPrompt() {
  DrawTrails(static_cast<uint8_t>(ScreenRows - 1), false);
  ShowPrompt();
  FlushKeys();
  bool allTrailsView = false;
  for (;;) {
    Key k = NextKey();
    if (k.IsExtended(key::F2)) {
      ToggleSound(true, false);
    } else if (k.IsExtended(key::F4)) {
      allTrailsView = !allTrailsView;
      DrawTrails(static_cast<uint8_t>(ScreenRows - 2), allTrailsView);
    } else {
      return;
    }
  }
}

void WaitAfterResults() {
  while (NextKey().IsExtended(key::F2)) ToggleSound(false, false);
}

}  // namespace zirbelot
