// The ghost: a fourth worm that nobody steers. It comes onto the field at
// random, wanders, eats the numbers in its way and leaves a blocking trail;
// when its way is blocked it is gone, and its trail stays.
#include "round/ghost.h"

#include "platform/console.h"
#include "platform/random.h"
#include "round/appearance.h"
#include "round/field.h"
#include "round/free_cell.h"
#include "round/steps.h"
#include "screen/colours.h"
#include "state/state.h"
#include "state/timing.h"

namespace zirbelot {

namespace {

void DrawHead() { DrawCell(Ghost.x, Ghost.y); }

// Started and stopped at once.
void Click() {
  if (!SoundOn) return;
  StartTone(1000);
  StopTone();
}

// On a free cell, with a fresh direction; it does not move in this tick.
void Appear() {
  uint8_t x, y;
  if (!FindFreeCell(x, y, kAppearDraws)) return;
  PlayField[x][y] = CellGhost;
  Ghost.x = x;
  Ghost.y = y;
  Ghost.direction = static_cast<uint8_t>(pc::Random(5));
  DrawHead();
}

// Now and then a new direction (maybe the same, maybe standing still), then
// one step onto a cell no higher than the heart, or off the field.
void Move() {
  if (pc::Random(15) == 1) Ghost.direction = static_cast<uint8_t>(pc::Random(5));
  pc::TextColor(colour::Blue);
  pc::TextBackground(colour::Blue);
  pc::GotoXY(Ghost.x, Ghost.y);
  pc::Write(' ');

  const Step step = kSteps.at(Ghost.direction);
  const auto x = static_cast<uint8_t>(Ghost.x + step.dx);
  const auto y = static_cast<uint8_t>(Ghost.y + step.dy);
  if (PlayField[x][y] > CellHeart && Ghost.direction != DirNone) {
    Ghost.x = 0;
    return;
  }
  Ghost.x = x;
  Ghost.y = y;
  PlayField[x][y] = CellGhost;
  DrawHead();
  Click();
}

}  // namespace

void StepGhost() {
  if (Ghost.chance == 0) return;
  if (Ghost.x == 0) {
    if (ChanceHits(Ghost.chance)) Appear();
  } else {
    Move();
  }
}

}  // namespace zirbelot
