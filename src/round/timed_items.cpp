// The cross and the sun: what they do to the worm that eats them, and how they
// come onto the field at random and leave it again.
#include "round/timed_items.h"

#include "platform/console.h"
#include "platform/random.h"
#include "round/appearance.h"
#include "round/field.h"
#include "round/free_cell.h"
#include "round/glide.h"
#include "round/items.h"
#include "screen/colours.h"
#include "state/state.h"
#include "state/timing.h"

namespace zirbelot {

namespace {

// A blank in the current attribute.
void Blank(uint8_t x, uint8_t y) {
  pc::GotoXY(x, y);
  pc::Write(' ');
}

// Every cell of the owner's trail becomes empty, except the cell of that
// figure's head; owner 0 is the ghost, whose whole trail goes when it is off
// the field.
void WipeTrail(int8_t owner) {
  const uint8_t code = static_cast<uint8_t>(CellGhost + owner);  // the trail of owner 0..3
  const uint8_t headX = owner == 0 ? Ghost.x : Worms[owner].x;
  const uint8_t headY = owner == 0 ? Ghost.y : Worms[owner].y;
  pc::SetTextAttr(colour::Attr(colour::Black, colour::Black));
  for (uint8_t x = 1; x <= 80; ++x)
    for (uint8_t y = 1; y <= ScreenRows; ++y)
      if (PlayField[x][y] == code && !(x == headX && y == headY)) {
        PlayField[x][y] = CellEmpty;
        Blank(x, y);
      }
}

void Vanish(TimedItem& item) {
  pc::SetTextAttr(colour::Attr(colour::Black, colour::Black));
  Blank(item.x, item.y);
  PlayField[item.x][item.y] = CellEmpty;
  item.x = 0;
}

// A new owner among the worms that take part (the ghost may get the sun when
// it haunts this level), then a free cell.
void Appear(uint8_t code, TimedItem& item) {
  do item.owner = static_cast<int8_t>(pc::Random(3) + 1);
  while (Worms[item.owner].kind == KindNone);
  if (pc::Random(3) == 0 && Ghost.chance > 0 && code == CellSun) item.owner = 0;

  uint8_t x, y;
  if (!FindFreeCell(x, y, kAppearDraws)) return;
  item.x = x;
  item.y = y;
  PlayField[x][y] = code;
  DrawCell(x, y);  // in its owner's colour
}

}  // namespace

// Whoever eats the cross scores; its owner crashes, the eater too when it is
// the owner. The glide falls in the owner's pitch, faster for lower eaters.
void EatCross(uint8_t q) {
  TimedItem& cross = TimedItems[CellCross];
  AddPoints(q, 25);
  RoundFlags[cross.owner] = 1;
  const int32_t slope = (4 - q) * (4 - q);
  Glide(60, Worms[cross.owner].pitch, -2 * slope, 2);
  cross.x = 0;
}

// The sun wipes its owner's trail away under a low hum; the owner gets less
// for eating its own sun than another worm does.
void EatSun(uint8_t q) {
  TimedItem& sun = TimedItems[CellSun];
  StartTone(50);
  AddPoints(q, q == sun.owner ? 15 : 25);
  WipeTrail(sun.owner);
  StopTone();
  sun.x = 0;
}

void UpdateTimedItems() {
  for (uint8_t code : {CellCross, CellSun}) {
    TimedItem& item = TimedItems[code];
    if (item.appearChance == 0) continue;
    if (item.x != 0) {
      if (ChanceHits(item.vanishChance)) Vanish(item);
    } else if (ChanceHits(item.appearChance)) {
      Appear(code, item);
    }
  }
}

}  // namespace zirbelot
