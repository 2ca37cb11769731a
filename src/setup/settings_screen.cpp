// The settings screen: draws the worm panels and the boxes, runs the player
// setup and brings the standings up to date.
#include "setup/settings_screen.h"

#include <string>

#include "platform/console.h"
#include "platform/steering.h"
#include "screen/colours.h"
#include "screen/primitives.h"
#include "setup/command_box.h"
#include "setup/player_setup.h"
#include "setup/setup_area.h"
#include "setup/worm_panel.h"
#include "state/state.h"
#include "state/texts.h"

namespace zirbelot {

namespace {

// A switched-off worm's total: one above the most negative 32-bit value.
constexpr int32_t kNoTotal = -2147483647;

void DrawSettingsScreen() {
  pc::TextBackground(colour::LightGray);
  ClearSetupRows(60);
  for (int q = 1; q <= 3; ++q) DrawWormPanel(q);
  DrawSoundBox();
  DrawSideBox(11);
  DrawSideBox(6);
  DrawCommandBox();
}

Name StandingName(int q) {
  if (Worms[q].kind == KindHuman) return Worms[q].name;
  if (Worms[q].kind == KindComputer) return Name(Text(TextId::Computer));
  return Name();
}

// The names always follow the worms; the totals start again only when a
// worm's name or kind changed.
void UpdateStandings(bool changed) {
  for (int q = 1; q <= 3; ++q) {
    Standings[q].name = StandingName(q);
    if (changed) Standings[q].total = Worms[q].kind == KindNone ? kNoTotal : 0;
  }
}

// While the setup runs, the bottom row shows which pad steers which worm,
// when pads are connected.
pc::PadLineShown ShowPadLine() {
  return {ScreenRows, {std::string(Text(TextId::PadLinePad)), std::string(Text(TextId::PadLineWorm)),
                       std::string(Text(TextId::PadLineNobody))}};
}

}  // namespace

void SettingsScreen() {
  DrawSettingsScreen();
  const pc::PadLineShown padLine = ShowPadLine();
  bool changed = PlayerSetup();
  UpdateStandings(changed);
}

}  // namespace zirbelot
