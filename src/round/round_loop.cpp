// One round: the countdown, the tick loop in which the worms move, and the
// settling of the scores once a worm has crashed or the round was ended.
#include "round/round_loop.h"

#include <array>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "round/controls.h"
#include "round/field.h"
#include "round/ghost.h"
#include "round/glide.h"
#include "round/items.h"
#include "round/steps.h"
#include "round/timed_items.h"
#include "screen/colours.h"
#include "screen/key_codes.h"
#include "screen/primitives.h"
#include "state/state.h"
#include "state/texts.h"
#include "state/timing.h"

namespace zirbelot {

namespace {

bool Active(int q) { return Worms[q].kind != KindNone; }

// 1 on level 1, 0 on every other level (an integer division): level 1 pays
// more for a turn and for outliving a crash.
int LevelOneExtra() { return 1 / Settings.level; }

bool AnyFlag() {
  return RoundFlags[0] || RoundFlags[1] || RoundFlags[2] || RoundFlags[3];
}

void Countdown() {
  const uint8_t row = ScreenRows - 1;
  const double wait = 3 * Settings.level + 250;
  pc::TextColor(colour::White);
  ShadowBox({29, row, 50, row}, colour::Cyan, colour::DarkGray, colour::LightGray);
  pc::GotoXY(32, row);
  pc::Write(Text(TextId::ReadyCountdown));
  ScaledDelay(wait);
  pc::GotoXY(32, row);
  pc::Write(Text(TextId::SteadyCountdown));
  ScaledDelay(wait);
  pc::GotoXY(32, row);
  pc::Write(Text(TextId::GoCountdown));
  if (SoundOn) {
    SoundCue(30, 5);
    ScaledDelay(240);
  }
  pc::TextBackground(colour::LightGray);
  pc::Window(29, row, 51, ScreenRows);
  pc::ClrScr();
  pc::Window(1, 1, 80, ScreenRows);
  DrawField(29, row, 51, row, RoundMarks());
}

void ShowScores() {
  for (int r = 1; r <= 3; ++r)
    if (Active(r)) ShowScore(static_cast<uint8_t>(r));
  pc::TextBackground(colour::Blue);
  pc::GotoXY(1, 1);
}

// The head moves one cell, or the worm crashes where it stands.
void Advance(int q) {
  WormRecord& worm = Worms[q];
  const Step step = kSteps[worm.direction];
  if (worm.direction != DirNone) {
    pc::TextBackground(colour::Blue);
    pc::GotoXY(worm.x, worm.y);
    pc::Write(uint8_t{' '});  // the old head becomes trail
    const int nx = worm.x + step.dx;
    const int ny = worm.y + step.dy;
    if (CellAt(nx, ny) < CellGhost) {
      worm.x = static_cast<uint8_t>(nx);
      worm.y = static_cast<uint8_t>(ny);
    } else {
      RoundFlags[q] = 1;
    }
  }
  if (PlayField[worm.x][worm.y] < CellGhost) {
    EnterCell(static_cast<uint8_t>(q));
    PlayField[worm.x][worm.y] = WormCell(q);
    DrawCell(worm.x, worm.y);  // the new head
  }
}

// Every 51 steps of two worms, or 41 of three, each moving worm gets a point.
void CountSharedStep(uint8_t& stepCounter) {
  if (ActiveWorms <= 1) return;
  ++stepCounter;
  if (stepCounter <= 70 - 10 * ActiveWorms) return;
  for (int r = 1; r <= 3; ++r)
    if (Active(r) && Worms[r].direction != DirNone) ++Worms[r].score;
  stepCounter = 0;
}

void MoveWorm(int q, uint8_t directionBefore, uint8_t& stepCounter) {
  Advance(q);
  WormRecord& worm = Worms[q];
  if (worm.direction != directionBefore)
    worm.score = static_cast<uint16_t>(worm.score + LevelOneExtra() + 1);
  CountSharedStep(stepCounter);
  ShowScores();
}

void Tick(uint8_t& stepCounter) {
  std::array<uint8_t, 4> before{};
  for (int q = 1; q <= 3; ++q) before[q] = Worms[q].direction;
  ReadRoundControls();
  for (int q = 1; q <= 3; ++q)
    if (Active(q)) MoveWorm(q, before[q], stepCounter);
  StepGhost();
  UpdateTimedItems();
  ScaledDelay(TickDelay);
}

// Two worms that meet head-on both crash, whichever of them moved first.
void ApplyHeadOnRule() {
  for (int q = 1; q <= 3; ++q) {
    if (!Active(q)) continue;
    const WormRecord& worm = Worms[q];
    const Step step = kSteps[worm.direction];
    for (int r = 1; r <= 3; ++r) {
      if (r == q || !Active(r) || !RoundFlags[r]) continue;
      const WormRecord& other = Worms[r];
      if (other.x == worm.x + step.dx && other.y == worm.y + step.dy &&
          other.direction == Opposite(worm.direction))
        RoundFlags[q] = 1;
    }
  }
}

int CrashedCount() {
  int count = 0;
  for (int r = 1; r <= 3; ++r)
    if (Active(r) && RoundFlags[r]) ++count;
  return count;
}

void Deduct(uint16_t& score) { score = score > 100 ? static_cast<uint16_t>(score - 100) : 0; }

void SettleWorm(int q) {
  WormRecord& worm = Worms[q];
  if (RoundFlags[q] && !RoundFlags[0]) FallingFanfare(worm.pitch, (4 - q) * (4 - q));
  const int crashed = CrashedCount();
  const bool someoneCrashed = RoundFlags[1] || RoundFlags[2] || RoundFlags[3];
  if (Active(q) && !RoundFlags[q] && someoneCrashed)
    worm.score = static_cast<uint16_t>(worm.score + 40 * ActiveWorms + 70 * crashed +
                                       100 * LevelOneExtra() + 100);
  if (RoundFlags[q]) {
    Deduct(worm.score);
    if (ActiveWorms == 1) Deduct(worm.score);
  }
}

// A survivor level on points with a crashed worm gets one point more; repeated
// until nothing changes.
void TiePass() {
  constexpr std::array<std::array<int, 2>, 3> kPairs{{{1, 2}, {1, 3}, {2, 3}}};
  bool changed = true;
  while (changed) {
    changed = false;
    for (auto [a, b] : kPairs) {
      if (Worms[a].score != Worms[b].score || RoundFlags[a] == RoundFlags[b]) continue;
      uint16_t& survivor = RoundFlags[a] ? Worms[b].score : Worms[a].score;
      ++survivor;
      changed = true;
    }
  }
}

}  // namespace

void PlayRound() {
  FlushKeys();
  uint8_t stepCounter = 0;
  {
    // A pause asked for during the countdown is taken at the first tick.
    const pc::PauseKey pausable(key::Blank);
    Countdown();
    do Tick(stepCounter);
    while (!AnyFlag());
  }
  SettleRound();
}

void SettleRound() {
  if (!RoundFlags[0]) ApplyHeadOnRule();
  for (int q = 1; q <= 3; ++q) SettleWorm(q);
  TiePass();
}

}  // namespace zirbelot
