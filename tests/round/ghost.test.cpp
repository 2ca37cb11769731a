// The ghost: coming onto the field, wandering, eating, standing, clicking, and
// vanishing in front of whatever it cannot enter.
#include "round/ghost.h"

#include <gtest/gtest.h>

#include "platform/random.h"
#include "round/item_field.h"

namespace zirbelot {

namespace {

using pc::Random;

// Blue on blue: a trail cell shows as a plain coloured block, and its character does not matter to
// the eye.
constexpr pc::Cell kTrail{' ', 0x11};
constexpr pc::Cell kHead{0x01, 0x1B};  // GhostGlyph in light cyan on blue

// The tests control chance by choosing the seed: a predicate repeats the draws a tick makes, and
// SeedWhere looks for a seed that satisfies it. If StepGhost changes the number or order of its
// draws, these predicates have to change with it.
class GhostTest : public ItemFieldTest {
 protected:
  void SetUp() override {
    ItemFieldTest::SetUp();
    // A level with a ghost; at 50 it would come with odds of 1 in 50 per tick.
    Ghost.chance = 50;
  }
  // The ghost on (x, y) heading `direction`, as if it had walked there.
  static void PlaceGhost(uint8_t x, uint8_t y, uint8_t direction) {
    // Only the table is changed, not the screen, so a head or trail seen there later was drawn by
    // StepGhost. An x other than 0 is what makes the ghost count as present.
    PlayField[x][y] = CellGhost;
    Ghost.x = x;
    Ghost.y = y;
    Ghost.direction = direction;
  }
  // Seeds so that the next `ticks` steps keep the ghost's direction.
  static void KeepDirectionFor(int ticks) {
    // A tick that keeps the direction takes one draw from 15, and the value 1 means a new
    // direction. Asking for several ticks in a row works only because no other draw lies between
    // them.
    SeedWhere([ticks] {
      for (int t = 0; t < ticks; ++t)
        if (Random(15) == 1) return false;
      return true;
    });
  }
};

TEST_F(GhostTest, NoGhostOnALevelWithoutOne) {
  Ghost.chance = 0;
  pc::SeedRandom(8);
  // The value that follows the seed is noted first. Getting the same value after 500 ticks proves
  // that not one number was drawn in between, so chance 0 switches the ghost off and does not mean
  // 1 in 100.
  const uint32_t next = Random(1000000);
  pc::SeedRandom(8);
  for (int tick = 0; tick < 500; ++tick) StepGhost();
  EXPECT_EQ(Random(1000000), next);
  EXPECT_EQ(Ghost.x, 0);
  EXPECT_EQ(CountCells(CellGhost), 0);
}

TEST_F(GhostTest, ItComesOntoAFreeCellAndDoesNotMoveThatTick) {
  Ghost.chance = 98;  // odds 1 in 2
  PlaceWorm(1, 40, 12);
  uint8_t x = 0, y = 0, direction = 0;
  // These are the draws of an arrival in order: the odds, then column and row until the cell is
  // empty, then the direction.
  SeedWhere([&] {
    if (Random(2) != 1) return false;
    do {
      x = static_cast<uint8_t>(Random(80) + 1);
      y = static_cast<uint8_t>(Random(25) + 1);
    } while (PlayField[x][y] != CellEmpty);
    direction = static_cast<uint8_t>(Random(5));
    // A standing ghost would stay on its cell anyway, so only a real direction can show that the
    // arriving ghost does not move yet.
    return direction != DirNone;
  });
  StepGhost();
  ASSERT_EQ(Ghost.x, x);
  EXPECT_EQ(Ghost.y, y);
  EXPECT_EQ(Ghost.direction, direction);
  EXPECT_EQ(CountCells(CellGhost), 1);
  EXPECT_EQ(PlayField[x][y], CellGhost);
  EXPECT_EQ(At(Ghost.x, Ghost.y), kHead);
  EXPECT_TRUE(backend.Tones().empty());
}

TEST_F(GhostTest, ItEatsCodesUpToTheHeartAndVanishesInFrontOfTheRest) {
  for (int code = CellEmpty; code <= CellBorder; ++code) {
    SCOPED_TRACE(code);
    EmptyField();
    backend.ClearTones();
    PlaceGhost(10, 10, DirRight);
    PlayField[11][10] = static_cast<uint8_t>(code);
    KeepDirectionFor(1);
    StepGhost();
    // The head is redrawn as trail in both outcomes, whether the ghost moves on or vanishes.
    EXPECT_EQ(At(10, 10), kTrail);
    if (code <= CellHeart) {
      EXPECT_EQ(Ghost.x, 11);
      EXPECT_EQ(PlayField[11][10], CellGhost);
      EXPECT_EQ(At(11, 10), kHead);
      // The click is switched on and off at the same virtual time, so it costs the tick no delay.
      EXPECT_EQ(TonesSince(0), (Tones{{backend.NowMs(), 1000}, {backend.NowMs(), 0}}));
    } else {
      EXPECT_EQ(Ghost.x, 0);
      EXPECT_EQ(PlayField[11][10], code);
      // Vanishing clears only the ghost's position; the cell it stood on keeps its code and blocks
      // as before.
      EXPECT_EQ(PlayField[10][10], CellGhost);
      EXPECT_TRUE(backend.Tones().empty());
    }
  }
}

TEST_F(GhostTest, ItsTrailStaysWhenItIsGone) {
  PlaceGhost(10, 10, DirLeft);
  PlayField[9][10] = 7;
  PlayField[8][10] = CellHeart;
  PlayField[7][10] = CellSurprise;
  Worms[1].score = 0;
  // The ghost eats the 7, then the heart, and in the third tick meets the surprise and is gone.
  KeepDirectionFor(3);
  for (int tick = 0; tick < 3; ++tick) StepGhost();
  EXPECT_EQ(Ghost.x, 0);
  for (uint8_t x : {8, 9, 10}) {
    EXPECT_EQ(PlayField[x][10], CellGhost);
    EXPECT_EQ(At(x, 10), kTrail);
  }
  EXPECT_EQ(PlayField[7][10], CellSurprise);
  EXPECT_EQ(backend.Tones().size(), 4u);  // two steps, two clicks
  EXPECT_EQ(Worms[1].score, 0);
}

TEST_F(GhostTest, StandingStillItStaysAndClicksEveryTick) {
  PlaceGhost(30, 12, DirNone);
  // A new direction could set the ghost moving, so none may be drawn in these five ticks.
  KeepDirectionFor(5);
  for (int tick = 0; tick < 5; ++tick) StepGhost();
  EXPECT_EQ(Ghost.x, 30);
  EXPECT_EQ(Ghost.y, 12);
  EXPECT_EQ(CountCells(CellGhost), 1);
  EXPECT_EQ(At(30, 12), kHead);
  ASSERT_EQ(backend.Tones().size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(backend.Tones()[i].hz, i % 2 == 0 ? 1000 : 0);
}

TEST_F(GhostTest, WithTheSoundOffItDoesNotClick) {
  SoundOn = false;
  PlaceGhost(30, 12, DirUp);
  KeepDirectionFor(3);
  for (int tick = 0; tick < 3; ++tick) StepGhost();
  // Three steps up from row 12 end in row 9: the silent ghost walks as usual.
  EXPECT_EQ(Ghost.y, 9);
  EXPECT_TRUE(backend.Tones().empty());
}

TEST_F(GhostTest, OneTickInFifteenItDrawsANewDirectionFirst) {
  PlaceGhost(30, 12, DirRight);
  // The new direction already counts for the same tick, so the ghost goes down to row 13 and not
  // right to column 31.
  SeedWhere([] { return Random(15) == 1 && Random(5) == DirDown; });
  StepGhost();
  EXPECT_EQ(Ghost.direction, DirDown);
  EXPECT_EQ(Ghost.x, 30);
  EXPECT_EQ(Ghost.y, 13);
}

TEST_F(GhostTest, ItComesWithOddsOfOneInHundredMinusItsChance) {
  Ghost.chance = 30;  // 1 in 70
  pc::SeedRandom(77);
  int ticksOff = 0, appeared = 0;
  for (int tick = 0; tick < 100000; ++tick) {
    // The state is taken before the step, since only ticks that begin without a ghost are chances
    // for one to come.
    const bool off = Ghost.x == 0;
    ticksOff += off;
    StepGhost();
    if (off && Ghost.x != 0) ++appeared;
    if (!off && Ghost.x == 0) EmptyField();  // room for the next one
  }
  // With chance 30 an absent ghost comes in 1 of 70 ticks, so 7000 such ticks would give about 100
  // arrivals. The seed is fixed, so the count is the same in each run and the 15 percent margin
  // cannot fail by luck.
  const double expected = ticksOff / 70.0;
  EXPECT_GT(appeared, expected * 0.85) << appeared << " in " << ticksOff;
  EXPECT_LT(appeared, expected * 1.15) << appeared << " in " << ticksOff;
}

}  // namespace

}  // namespace zirbelot
