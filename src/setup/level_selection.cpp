// The level selection: ten boxes at the bottom, the highlighted level's name
// on the right, the waiting animation above, and the draw of a random level.
#include "setup/level_selection.h"

#include <string_view>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/random.h"
#include "screen/colours.h"
#include "screen/key_codes.h"
#include "screen/primitives.h"
#include "setup/setup_area.h"
#include "setup/wait_animation.h"
#include "state/state.h"

namespace zirbelot {

namespace {

constexpr uint8_t kRandomBox = 10;

// Where a level's box, its text and its underline stand.
struct LevelBox {
  uint8_t x1, x2;
  uint8_t textX;
  std::string_view text;
  uint8_t underlineX;
  std::string_view underline;
};

constexpr std::string_view kDigits = "123456789";

LevelBox BoxOf(uint8_t level) {
  if (level == kRandomBox) return {68, 75, 71, "?¿?¿"_cp, 70, "─────"_cp};
  const auto x = static_cast<uint8_t>(7 * level);
  return {static_cast<uint8_t>(x - 2), static_cast<uint8_t>(x + 2), static_cast<uint8_t>(x + 1),
          kDigits.substr(level - 1, 1), x, "──"_cp};
}

uint8_t BottomRow(int offset) { return static_cast<uint8_t>(ScreenRows - offset); }

// The box in `fill` with its number (or "?¿?¿") in white.
void DrawLevelBox(uint8_t level, uint8_t fill) {
  const LevelBox box = BoxOf(level);
  ShadowBox({box.x1, BottomRow(6), box.x2, BottomRow(3)}, fill, colour::DarkGray,
            colour::LightGray);
  pc::TextColor(colour::White);
  pc::GotoXY(box.textX, BottomRow(5));
  pc::Write(box.text);
}

void Highlight(uint8_t level) {
  pc::TextBackground(colour::Cyan);
  DrawLevelBox(level, colour::Cyan);
  const LevelBox box = BoxOf(level);
  pc::GotoXY(box.underlineX, BottomRow(4));
  pc::Write(box.underline);
}

// Redrawing the box in blue also covers the underline.
void RemoveHighlight(uint8_t level) { DrawLevelBox(level, colour::Blue); }

// Characters from..from+10 of a level name; fewer when the name is shorter.
std::string_view NameHalf(uint8_t level, std::size_t from) {
  std::string_view name = LevelNames[level].View();
  return from < name.size() ? name.substr(from, 11) : std::string_view();
}

void ShowLevelName(uint8_t level) {
  pc::TextBackground(colour::Blue);
  pc::TextColor(colour::White);
  pc::GotoXY(63, BottomRow(10));
  pc::Write(NameHalf(level, 0));
  pc::GotoXY(63, BottomRow(9));
  pc::Write(NameHalf(level, 11));
}

void DrawSelectionScreen() {
  pc::TextColor(colour::LightGray);
  pc::TextBackground(colour::LightGray);
  ClearSetupRows(80);
  pc::TextColor(colour::White);
  for (uint8_t level = 1; level <= kRandomBox; ++level) DrawLevelBox(level, colour::Blue);
  DrawSoundBox();
}

// Cursor left and right, Home and End move the highlight; cursor down starts,
// cursor up goes back to the settings; F2 switches the sound. True when the
// key ends the selection.
bool ExtendedKey(LevelChoice& choice) {
  uint8_t& level = choice.level;
  const uint8_t scanCode = LastKey;
  bool ends = false;
  const bool moves = scanCode == key::CursorLeft || scanCode == key::CursorRight ||
                     scanCode == key::Home || scanCode == key::End;
  if (moves) {
    RemoveHighlight(level);
    level = scanCode == key::CursorLeft    ? static_cast<uint8_t>(level - 1)
            : scanCode == key::CursorRight ? static_cast<uint8_t>(level + 1)
            : scanCode == key::Home        ? 1
                                           : kRandomBox;
  } else if (scanCode == key::CursorDown) {
    ends = true;
  } else if (scanCode == key::CursorUp) {
    choice.backToSettings = true;
    ends = true;
  } else if (scanCode == key::F2) {
    ToggleSound(true, true);
  }
  if (level == 0) level = kRandomBox;
  if (level == kRandomBox + 1) level = 1;
  return ends;
}

// A digit, Z or z chooses and starts at once; the blank and Enter start,
// Escape goes back to the settings. True when the key ends the selection.
bool OrdinaryKey(LevelChoice& choice) {
  uint8_t& level = choice.level;
  const uint8_t typed = LastKey;
  if ((typed >= '0' && typed <= '9') || typed == 'Z' || typed == 'z') {
    RemoveHighlight(level);
    level = typed >= '1' && typed <= '9' ? static_cast<uint8_t>(typed - '0') : kRandomBox;
    Highlight(level);
    return true;
  }
  if (typed == key::Escape) choice.backToSettings = true;
  return typed == key::Blank || typed == key::Enter || typed == key::Escape;
}

// Waits for one key, with the animation running, and acts on it; true when
// the key ends the selection.
bool NextKey(LevelChoice& choice) {
  WaitAnimation(LastKey);
  if (LastKey != 0) return OrdinaryKey(choice);
  WaitAnimation(LastKey);
  return ExtendedKey(choice);
}

// The random box draws a level; 7, 8 and 9 are drawn a second time with the
// chances 1/7, 2/8 and 3/9, so they come up less often than the others.
void DrawRandomLevel(uint8_t& level) {
  Settings.randomLevel = level == kRandomBox;
  if (!Settings.randomLevel) return;
  level = static_cast<uint8_t>(pc::Random(9) + 1);
  if (pc::Random(level) > 5) level = static_cast<uint8_t>(pc::Random(9) + 1);
}

}  // namespace

LevelChoice LevelSelection(uint8_t level) {
  LevelChoice choice{level, false};
  if (Settings.randomLevel) choice.level = kRandomBox;
  DrawSelectionScreen();
  StartWaitAnimation();
  DrawSideBox(11);
  pc::TextColor(colour::White);
  do {
    Highlight(choice.level);
    ShowLevelName(choice.level);
  } while (!NextKey(choice));
  DrawRandomLevel(choice.level);
  return choice;
}

}  // namespace zirbelot
