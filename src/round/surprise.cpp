// The surprise item: one of seven effects drawn at random.
#include "round/surprise.h"

#include "platform/random.h"
#include "round/field.h"
#include "round/glide.h"
#include "round/items.h"
#include "state/state.h"
#include "state/timing.h"

namespace zirbelot {

namespace {

// One in three: the round ends for everybody, with a fanfare.
void SuddenEnd(uint8_t q) {
  if (pc::Random(3) != 0) return;
  RoundFlags[0] = 1;
  AddPoints(q, 25);
  FallingFanfare(4000, 25);
}

void Bonus(uint8_t q) {
  AddPoints(q, static_cast<int>(pc::Random(90)));
  SoundCue(3000, 1);
}

// Takes up to 89 points, never below 0.
void Penalty(uint8_t q) {
  const uint32_t r = pc::Random(90);
  uint16_t& score = Worms[q].score;
  score = score > r ? static_cast<uint16_t>(score - r) : 0;
  SoundCue(50, 1);
}

// Slows the game; the tick delay keeps its low 8 bits.
void Slower(uint8_t) { TickDelay = static_cast<uint8_t>(TickDelay + pc::Random(30)); }

// Speeds the game up, but never to a delay of 0.
void Faster(uint8_t) {
  const uint32_t r = pc::Random(30);
  if (TickDelay > r)
    TickDelay = static_cast<uint8_t>(TickDelay - r);
  else
    TickDelay = static_cast<uint8_t>(pc::Random(30) + 1);
}

// Throws 3 to level + 2 numbers at random cells, with a click for each; a
// number that falls on an occupied cell is lost.
void ScatterNumbers(uint8_t) {
  const uint32_t count = pc::Random(Settings.level) + 3;
  for (uint32_t n = 0; n < count; ++n) {
    if (SoundOn) StartTone(static_cast<int32_t>(pc::Random(5000) + 100));
    const auto x = static_cast<uint8_t>(pc::Random(80) + 1);
    const auto y = static_cast<uint8_t>(pc::Random(ScreenRows) + 1);
    const auto digit = static_cast<uint8_t>(pc::Random(9) + 1);
    if (PlayField[x][y] == CellEmpty) {
      PlayField[x][y] = digit;
      DrawCell(x, y);
    }
    StopTone();
  }
}

// A lone worm always keeps moving; with others on the field it may stop.
void NewDirection(uint8_t q) {
  Worms[q].direction = static_cast<uint8_t>(ActiveWorms == 1 ? pc::Random(4) + 1 : pc::Random(5));
}

using Effect = void (*)(uint8_t q);

// Indexed by the drawn case 0..6.
constexpr Effect kCases[7] = {SuddenEnd, Bonus, Penalty, Slower, Faster, ScatterNumbers, NewDirection};

}  // namespace

void OpenSurprise(uint8_t q) { kCases[pc::Random(7)](q); }

}  // namespace zirbelot
