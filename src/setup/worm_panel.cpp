// The worm panels of the settings screen.
#include "setup/worm_panel.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/key_names.h"
#include "screen/primitives.h"
#include "state/state.h"
#include "state/texts.h"

namespace zirbelot {

namespace {

constexpr uint8_t kNameColumn = 7;

// Cursor positions of the four key names (up, left, right, down), relative
// to the name row.
struct KeySpot {
  uint8_t x;
  int8_t dy;
};
constexpr KeySpot kKeySpots[] = {{31, -1}, {27, 1}, {35, 1}, {31, 2}};

// One half-block cell of the up-key box, which stands half a row higher than
// a character box. kAboveShadow: light grey on worm 1's panel, dark grey on
// the others, where the row above is the shadow of the panel above.
constexpr uint8_t kAboveShadow = 0;
struct HalfCell {
  uint8_t x;
  int8_t dy;  // relative to the panel's top row
  uint8_t glyph;
  uint8_t colour;
};
constexpr HalfCell kUpKeyBox[] = {
    {30, -1, 0xDF, colour::LightGray}, {31, -1, 0xDF, kAboveShadow},
    {32, -1, 0xDF, kAboveShadow},      {30, 1, 0xDC, colour::LightGray},
    {31, 1, 0xDC, colour::DarkGray},   {32, 1, 0xDC, colour::DarkGray},
    {33, 1, 0xDB, colour::DarkGray},   {33, 0, 0xDB, colour::DarkGray},
};

uint8_t Row(int base, int offset) { return static_cast<uint8_t>(base + offset); }

void DrawUpKeyBox(int q, uint8_t top) {
  pc::TextBackground(colour::Blue);
  for (const HalfCell& c : kUpKeyBox) {
    const uint8_t look =
        c.colour != kAboveShadow ? c.colour : q == 1 ? colour::LightGray : colour::DarkGray;
    pc::TextColor(look);
    pc::GotoXY(c.x, Row(top, c.dy));
    pc::Write(c.glyph);
  }
}

}  // namespace

uint8_t NameRow(int q) { return Row(ScreenRows, 5 * q - 20); }

void GotoKey(int q, int d) {
  const KeySpot& spot = kKeySpots[d - 1];
  pc::GotoXY(spot.x, Row(NameRow(q), spot.dy));
}

std::string_view NameField(int q) {
  if (Worms[q].kind == KindComputer) return Text(TextId::PanelComputer);
  if (Worms[q].kind == KindNone) return Text(TextId::PanelNone);
  return Worms[q].name.View();
}

void WriteNameField(int q, uint8_t colour) {
  pc::TextColor(colour);
  pc::TextBackground(colour::Blue);
  pc::GotoXY(kNameColumn, NameRow(q));
  pc::Write(NameField(q));
}

void DrawWormPanel(int q) {
  const uint8_t r = Row(NameRow(q), -1);
  pc::TextBackground(colour::Blue);
  const Box boxes[] = {
      {5, r, 23, Row(r, 3)},            // name
      {26, Row(r, 1), 28, Row(r, 2)},   // left key
      {30, Row(r, 2), 32, Row(r, 3)},   // down key
      {34, Row(r, 1), 36, Row(r, 2)},   // right key
  };
  for (const Box& box : boxes) ShadowBox(box, colour::Blue, colour::DarkGray, colour::LightGray);
  DrawUpKeyBox(q, r);
  pc::TextColor(Worms[q].colour);
  pc::TextBackground(colour::Blue);
  pc::GotoXY(kNameColumn, Row(r, 2));
  pc::Write("───────────────"_cp);
  WriteNameField(q, Worms[q].colour);
  for (int d = DirUp; d <= DirDown; ++d) {
    GotoKey(q, d);
    ShowKeyName(KeyMap[q].code[d], KeyMap[q].extended[d]);
  }
}

}  // namespace zirbelot
