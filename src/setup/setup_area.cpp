// The cleared rows and the sound box of the setup screens.
#include "setup/setup_area.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/primitives.h"
#include "state/state.h"
#include "state/texts.h"

namespace zirbelot {

void ClearSetupRows(uint8_t lastColumn) {
  pc::Window(1, static_cast<uint8_t>(ScreenRows - 17), lastColumn, ScreenRows);
  // The window confines the clearing: with 25 rows and lastColumn 60, only columns 1..60 of rows
  // 8..25 are wiped. Cursor positions count from the window's corner, so the full window must
  // return before anything else is drawn.
  pc::ClrScr();
  pc::Window(1, 1, 80, ScreenRows);
}

void DrawSideBox(int top) {
  const Box box{61, static_cast<uint8_t>(ScreenRows - top), 75, static_cast<uint8_t>(ScreenRows - top + 3)};
  ShadowBox(box, colour::Blue, colour::DarkGray, colour::LightGray);
}

void DrawSoundBox() {
  const uint8_t top = static_cast<uint8_t>(ScreenRows - 16);
  pc::TextColor(NeutralColour);
  DrawSideBox(16);
  pc::GotoXY(63, static_cast<uint8_t>(top + 1));
  pc::Write(Text(TextId::SoundLabel));
  pc::GotoXY(63, static_cast<uint8_t>(top + 2));
  pc::Write("───────────"_cp);
  pc::TextColor(colour::White);
  pc::GotoXY(70, static_cast<uint8_t>(top + 1));
  // Column 70 directly follows the seven characters of the label at 63. 0x0E is the CP437 note
  // sign.
  pc::Write(SoundOn ? uint8_t{0x0E} : uint8_t{'/'});
}

}  // namespace zirbelot
