// Drawing the PlayField cell by cell, and the frame around it: the corner
// cell, the two status lines, the corner marks and the parked cursor.
#include "round/field.h"

#include <array>

#include "platform/console.h"
#include "platform/cp437.h"
#include "screen/colours.h"
#include "screen/primitives.h"
#include "state/state.h"
#include "state/texts.h"

namespace zirbelot {

namespace {

void Put(uint8_t glyph) { pc::Write(glyph); }

void PaintNumber(uint8_t x, uint8_t y, const Marks&) {
  uint8_t c = PlayField[x][y];
  pc::SetTextAttr(colour::Attr(colour::Cyan, colour::Black));
  Put(c == CellHeart ? 0x03 : static_cast<uint8_t>('0' + c));  // ♥ for ten
}

void PaintCross(uint8_t, uint8_t, const Marks&) {
  pc::SetTextAttr(Worms[TimedItems[CellCross].owner].colour);
  Put('+');
}

void PaintSun(uint8_t, uint8_t, const Marks&) {
  int8_t owner = TimedItems[CellSun].owner;
  pc::SetTextAttr(owner >= 1 ? Worms[owner].colour : NeutralColour);
  Put(0x0F);  // ☼
}

void PaintSurprise(uint8_t, uint8_t, const Marks&) {
  pc::SetTextAttr(colour::Attr(colour::Brown, colour::Black));
  Put('?');
}

// A gate on the inner ring points out of the field; the row tests come first.
void PaintGate(uint8_t x, uint8_t y, const Marks&) {
  pc::SetTextAttr(colour::Attr(colour::LightGray, colour::Black));
  if (y == 2)
    Put(0x1E);  // ▲
  else if (y == ScreenRows - 1)
    Put(0x1F);  // ▼
  else if (x == 2)
    Put(0x11);  // ◄
  else if (x == 79)
    Put(0x10);  // ►
  else
    Put(0x7F);  // ⌂
}

void PaintGhost(uint8_t x, uint8_t y, const Marks& marked) {
  pc::TextColor(colour::Blue);
  pc::TextBackground(colour::Blue);
  bool head = x == Ghost.x && y == Ghost.y;
  if (!marked[0]) {
    if (head) pc::TextColor(NeutralColour);
    Put(head ? GhostGlyph : ' ');
  } else if (head) {
    pc::SetTextAttr(static_cast<uint8_t>(NeutralColour + colour::Blink));
    Put(0x02);  // ☻
  } else {
    pc::TextColor(NeutralColour);
    Put(0xDB);  // █
  }
}

void PaintWorm(uint8_t x, uint8_t y, const Marks& marked) {
  int q = WormOfCell(PlayField[x][y]);
  const WormRecord& worm = Worms[q];
  bool head = x == worm.x && y == worm.y;
  if (!marked[q]) {
    pc::TextColor(head ? worm.colour : colour::Blue);
    pc::TextBackground(colour::Blue);
    Put(head ? worm.glyph : ' ');
  } else if (head) {
    pc::TextColor(static_cast<uint8_t>(worm.colour + colour::Blink));
    pc::TextBackground(colour::Black);
    Put(0x02);  // ☻
  } else {
    pc::TextColor(worm.colour);  // the full block hides the background
    Put(0xDB);  // █
  }
}

// The last cell of the screen is painted by PaintCorner; a write there would scroll.
void PaintBorder(uint8_t x, uint8_t y, const Marks&) {
  if (x == 80 && y == ScreenRows) return;
  pc::SetTextAttr(colour::Attr(colour::White, colour::LightGray));
  Put(' ');
}

using Painter = void (*)(uint8_t x, uint8_t y, const Marks& marked);

// One painter per cell code; none for the cells that are not drawn.
constexpr std::array<Painter, 21> kPainters{
    nullptr,      PaintNumber, PaintNumber, PaintNumber, PaintNumber,   PaintNumber, PaintNumber,
    PaintNumber,  PaintNumber, PaintNumber, PaintNumber, PaintCross,    PaintSun,    nullptr,
    PaintSurprise, PaintGate,  PaintGhost,  PaintWorm,   PaintWorm,     PaintWorm,   PaintBorder};

void PaintCell(uint8_t x, uint8_t y, const Marks& marked) {
  Painter paint = kPainters[PlayField[x][y]];
  if (paint == nullptr) return;
  pc::GotoXY(x, y);
  paint(x, y, marked);
}

void PaintCells(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const Marks& marked) {
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) PaintCell(static_cast<uint8_t>(x), static_cast<uint8_t>(y), marked);
}

void PaintCorner() {
  pc::Window(80, ScreenRows, 80, ScreenRows);
  pc::SetTextAttr(colour::Attr(colour::White, colour::LightGray));
  pc::ClrScr();
  pc::Window(1, 1, 80, ScreenRows);
}

void PaintTopLine() {
  for (int q = 1; q <= 3; ++q) {
    const WormRecord& worm = Worms[q];
    if (worm.kind == KindNone) continue;
    pc::TextColor(worm.colour);
    pc::TextBackground(colour::LightGray);
    pc::GotoXY(static_cast<uint8_t>(worm.scoreColumn - 17), 1);
    if (worm.kind == KindHuman) {
      pc::Write(worm.name.View());
      pc::Write(": "_cp);
    } else {
      pc::Write(Text(TextId::Computer));
      pc::Write(':');
    }
    ShowScore(static_cast<uint8_t>(q));
  }
}

void PaintBottomLine() {
  pc::TextColor(colour::LightBlue);
  pc::GotoXY(3, ScreenRows);
  pc::Write(Text(TextId::LevelLabel));
  pc::WriteNumber(Settings.level);
  pc::TextColor(NeutralColour);
  pc::GotoXY(71, ScreenRows);
  pc::Write(Text(TextId::SoundLabel));
  pc::Write(SoundOn ? uint8_t{0x0E} : uint8_t{'/'});  // ♫ or /
}

// On levels 8 and 9 the inner ring is gates; its four corners stay border.
void PaintCornerMarks() {
  pc::SetTextAttr(colour::Attr(colour::LightGray, colour::Black));
  if (Settings.level < 8) return;
  const uint8_t bottom = ScreenRows - 1;
  for (auto [x, y] : {std::array<uint8_t, 2>{2, 2}, {79, 2}, {2, bottom}, {79, bottom}}) {
    pc::GotoXY(x, y);
    Put(0x04);  // ♦
  }
}

// The cursor rests on a grey-on-grey cell of the frame, where it does not show.
void ParkCursor() {
  pc::GotoXY(1, 1);
  pc::TextBackground(colour::LightGray);
  Put(' ');
  pc::GotoXY(1, 1);
}

}  // namespace

Marks RoundMarks() {
  return {RoundFlags[0] != 0, RoundFlags[1] != 0, RoundFlags[2] != 0, RoundFlags[3] != 0};
}

void DrawField(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const Marks& marked) {
  pc::SetTextAttr(colour::Attr(colour::Black, colour::Black));
  PaintCells(x1, y1, x2, y2, marked);
  PaintCorner();
  PaintTopLine();
  PaintBottomLine();
  PaintCornerMarks();
  ParkCursor();
}

void DrawCell(uint8_t x, uint8_t y) { PaintCell(x, y, Marks{}); }

void ShowScore(uint8_t q) {
  const WormRecord& worm = Worms[q];
  pc::TextColor(worm.colour);
  pc::TextBackground(colour::LightGray);
  pc::GotoXY(worm.scoreColumn, 1);
  pc::Write(Pad4(worm.score));
}

}  // namespace zirbelot
