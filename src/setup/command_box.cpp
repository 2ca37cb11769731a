// The command box of the settings screen.
#include "setup/command_box.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/primitives.h"
#include "state/state.h"
#include "state/texts.h"

namespace zirbelot {

namespace {

// Offsets 13 to 9 stay free here because the player setup writes its help lines there. With 25
// rows the fixed labels take rows 10, 11 and 18 to 21.
void WriteCommands() {
  const LabelLine lines[] = {
      {15, Text(TextId::Information), ""},
      {14, "────────────────"_cp, ""},
      {7, "F2 ", Text(TextId::SoundCommand)},
      {6, "F3 ", Text(TextId::BossCommand)},
      {5, Text(TextId::SpaceKeyLabel), Text(TextId::PauseCommand)},
      {4, "Esc", Text(TextId::QuitCommand)},
  };
  WriteLabelLines(lines);
}

}  // namespace

void WriteLabelLines(std::span<const LabelLine> lines) {
  pc::TextBackground(colour::Cyan);
  // Nothing is wiped behind a text, so a line that replaces a longer one must bring its own
  // blanks.
  for (const LabelLine& line : lines) {
    pc::GotoXY(41, static_cast<uint8_t>(ScreenRows - line.fromBottom));
    pc::TextColor(colour::White);
    pc::Write(line.label);
    pc::TextColor(colour::Black);
    pc::Write(line.text);
  }
}

void DrawCommandBox() {
  const Box box{39, static_cast<uint8_t>(ScreenRows - 16), 58,
                static_cast<uint8_t>(ScreenRows - 3)};
  ShadowBox(box, colour::Cyan, colour::DarkGray, colour::LightGray);
  // The labels come after the box, whose fill would cover them.
  WriteCommands();
  pc::TextColor(colour::White);
}

}  // namespace zirbelot
