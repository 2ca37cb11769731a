// The command box of the settings screen.
#include "setup/command_box.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/primitives.h"
#include "state/state.h"

namespace zirbelot {

namespace {

constexpr LabelLine kCommands[] = {
    {15, "INFORMATIONEN:"_cp, ""},
    {14, "────────────────"_cp, ""},
    {7, "F2 ", "Sound"},
    {6, "F3 ", "Chef  (Spiel)"},
    {5, "[L]", "Pause (Spiel)"},
    {4, "Esc", "Beenden"},
};

}  // namespace

void WriteLabelLines(std::span<const LabelLine> lines) {
  pc::TextBackground(colour::Cyan);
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
  WriteLabelLines(kCommands);
  pc::TextColor(colour::White);
}

}  // namespace zirbelot
