// The waiting animation of the level selection: four heads run to and fro in
// their rows, each leaving a blue bar, and wipe it when they turn.
#include "setup/wait_animation.h"

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "screen/colours.h"
#include "state/one_based.h"
#include "state/state.h"
#include "state/timing.h"

namespace zirbelot {

namespace {

struct Head {
  uint8_t x;
  bool movingLeft;
};

// Kept for one call of the level selection, so the heads go on where they
// stopped after a key that does not end it.
Table<Head, 1, 4> heads;

constexpr uint8_t kLeftEnd = 5;   // the heads stay within columns 5..58
constexpr uint8_t kRightEnd = 58;

uint8_t HeadRow(int i) { return static_cast<uint8_t>(ScreenRows - 17 + 2 * i); }

uint8_t HeadColour(int i) { return i <= 3 ? Worms[i].colour : NeutralColour; }

// Turns the head round and wipes its row back to light grey.
void Reverse(int i) {
  heads[i].movingLeft = !heads[i].movingLeft;
  pc::TextColor(colour::LightGray);
  pc::GotoXY(kLeftEnd, HeadRow(i));
  for (int x = kLeftEnd; x <= kRightEnd; ++x) pc::Write(uint8_t{0xDB});
}

void StepHead(int i) {
  Head& h = heads[i];
  pc::TextColor(HeadColour(i));
  pc::GotoXY(h.x, HeadRow(i));
  pc::Write(uint8_t{' '});
  h.x = static_cast<uint8_t>(h.movingLeft ? h.x - 1 : h.x + 1);
  pc::GotoXY(h.x, HeadRow(i));
  pc::Write(uint8_t{0x01});
  pc::GotoXY(1, 1);
  // A rare turn on the way; the chance is drawn only away from the ends.
  if (h.x <= kLeftEnd || h.x >= kRightEnd || pc::Random(100) > 98) Reverse(i);
}

}  // namespace

void StartWaitAnimation() {
  for (int i = 1; i <= 4; ++i) heads[i].x = static_cast<uint8_t>(pc::Random(48) + 7);
  for (int i = 1; i <= 4; ++i) heads[i].movingLeft = pc::RandomReal() >= 0.5;
}

void WaitAnimation(uint8_t& key) {
  while (!pc::KeyPressed()) {
    for (int i = 1; i <= 4; ++i) StepHead(i);
    for (int k = 0; k < 4; ++k)
      if (!pc::KeyPressed()) ScaledDelay(10);
  }
  key = pc::ReadKey();
  pc::TextColor(colour::White);
}

}  // namespace zirbelot
