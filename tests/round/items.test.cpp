// Entering a cell: the points, effects and sounds of the numbers, the heart,
// the cross, the sun and the gates.
#include "round/items.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "round/item_field.h"
#include "round/timed_items.h"

namespace zirbelot {

namespace {


// The tones of a glide: step i (1..steps) at from + i * perStep for `ms`
// each, silence for steps at 0 Hz or below, then silence at its end.
Tones GlideTones(uint64_t start, int steps, int from, int perStep, int ms) {
  Tones tones;
  for (int i = 1; i <= steps; ++i) {
    // The first step is already one perStep away from `from`. With from 222 and perStep -18 the
    // tones are 204, 186 and so on.
    int hz = from + i * perStep;
    tones.emplace_back(start + static_cast<uint64_t>((i - 1) * ms), hz > 0 ? hz : 0);
  }
  // The closing silence comes after the last step has sounded in full: 60 steps of 2 ms end at 120
  // ms.
  tones.emplace_back(start + static_cast<uint64_t>(steps * ms), 0);
  return tones;
}

// Each case puts a code next to a worm, moves the head onto it and calls EnterCell once. Scores,
// flags, the table and the tone log are then compared with what the case expects.
class EnterCellTest : public ItemFieldTest {
 protected:
  void SetUp() override {
    ItemFieldTest::SetUp();
    // Reset is virtual, so this call already runs the version of the derived fixture, and its own
    // field is in place before the test body begins.
    Reset();
  }
  // A fresh field, scores, flags and tone log for the next case of a table.
  virtual void Reset() {
    EmptyField();
    RoundFlags = {};
    for (uint8_t q = 1; q <= 3; ++q) Worms[q].score = 0;
    PlaceWorm(1, 10, 5);
    PlaceWorm(2, 10, 10);
    PlaceWorm(3, 10, 15);
    backend.ClearTones();
    // The virtual clock runs on while tones play, so the start is taken anew for every case;
    // otherwise the times of a later case would be too large.
    start = backend.NowMs();
  }
  // Worm q steps right onto a cell holding `code` and enters it.
  void StepOnto(uint8_t q, uint8_t code) {
    const uint8_t x = Worms[q].x + 1, y = Worms[q].y;
    // The code goes into the cell before the head moves there, and the cell is not marked as worm,
    // because EnterCell has to find the item still in it.
    PlayField[x][y] = code;
    HeadOnto(q, x, y);
    EnterCell(q);
  }
  uint64_t start = 0;
};

// The tones are given relative to the start of the case, which is why a table can hold them.
struct PlainCase {
  uint8_t worm;
  uint8_t code;
  uint16_t points;
  Tones tones;
};

// A number is worth twenty times its value, so 9 gives 180. Its cue is the worm's own pitch for 7
// ms: 1998, 666 or 222 Hz. The heart gives 215 and plays 3000 Hz for 1 ms before that cue. Code 13
// has neither points nor sound.
TEST_F(EnterCellTest, NumbersAndTheHeartScoreWithTheirCues) {
  const PlainCase cases[] = {
      {1, CellEmpty, 0, {}},
      {1, 1, 20, {{0, 1998}, {7, 0}}},
      {2, 5, 100, {{0, 666}, {7, 0}}},
      {3, 9, 180, {{0, 222}, {7, 0}}},
      {1, CellHeart, 215, {{0, 3000}, {1, 0}, {1, 1998}, {8, 0}}},
      {2, 13, 0, {}},
  };
  for (const PlainCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "worm " << int(c.worm) << " on code " << int(c.code));
    Reset();
    // The target cell is worked out before the step, since the step changes the worm's position.
    const uint8_t x = Worms[c.worm].x + 1, y = Worms[c.worm].y;
    StepOnto(c.worm, c.code);
    EXPECT_EQ(Worms[c.worm].score, c.points);
    EXPECT_EQ(TonesSince(start), c.tones);
    EXPECT_EQ(Worms[c.worm].x, x);  // no move, no flag: the round loop marks the head
    EXPECT_EQ(PlayField[x][y], c.code);
    EXPECT_EQ(RoundFlags, (Table<uint8_t, 0, 3>{}));
  }
}

TEST_F(EnterCellTest, WithTheSoundOffTheCuesAndTheirWaitsAreLeftOut) {
  SoundOn = false;
  // The heart is used because its cue is the longest in the table above, 8 ms, all of which must
  // be missing from the clock.
  StepOnto(1, CellHeart);
  EXPECT_EQ(Worms[1].score, 215);
  EXPECT_TRUE(backend.Tones().empty());
  EXPECT_EQ(backend.NowMs(), start);
}

TEST_F(EnterCellTest, PointsWrapInSixteenBits) {
  Worms[1].score = 65530;
  // A 1 is worth 20 points: 65530 + 20 = 65550, and less 65536 that leaves 14.
  StepOnto(1, 1);
  EXPECT_EQ(Worms[1].score, 14);
}

// ---- The cross ---------------------------------------------------------------

struct CrossCase {
  const char* name;
  uint8_t eater;
  int8_t owner;
};

TEST_F(EnterCellTest, TheCrossScoresForTheEaterAndCrashesItsOwner) {
  const CrossCase cases[] = {{"own cross", 1, 1}, {"another's cross", 2, 1}, {"low eater, low pitch", 1, 3}};
  for (const CrossCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // The record has to name the cell the eater is about to enter; afterwards its x must be 0,
    // which means that no cross is on the field.
    TimedItems[CellCross] = TimedItem{c.owner, static_cast<uint8_t>(Worms[c.eater].x + 1), Worms[c.eater].y, 50, 50};
    StepOnto(c.eater, CellCross);

    EXPECT_EQ(Worms[c.eater].score, 25);
    // Only the owner's flag may be set, even when another worm did the eating. The eater's 25
    // points are the same in all three cases.
    for (int f = 0; f <= 3; ++f) EXPECT_EQ(RoundFlags[f], f == c.owner ? 1 : 0) << "flag " << f;
    EXPECT_EQ(TimedItems[CellCross].x, 0);
    // The owner gives the pitch the glide starts from, the eater how steeply it falls. Worm 1 has
    // slope 9 and so falls by 18 Hz a step, worm 2 has slope 4 and falls by 8 Hz.
    const int slope = (4 - c.eater) * (4 - c.eater);
    EXPECT_EQ(TonesSince(start), GlideTones(0, 60, Worms[c.owner].pitch, -2 * slope, 2));
  }
}

TEST_F(EnterCellTest, ACrossGlideBelowZeroHertzIsSilence) {
  TimedItems[CellCross] = TimedItem{3, 11, 5, 50, 50};
  StepOnto(1, CellCross);  // 222 Hz falling by 18 Hz a step
  const Tones tones = TonesSince(start);
  // Sixty steps and the closing silence.
  ASSERT_EQ(tones.size(), 61u);
  // Index 11 is step 12: 222 - 12 * 18 = 6 Hz, starting at 22 ms. Step 13 would be at -12 Hz, so
  // from there on the log shows 0.
  EXPECT_EQ(tones[11], (std::pair<uint64_t, int>{22, 6}));
  for (std::size_t i = 12; i < tones.size(); ++i) EXPECT_EQ(tones[i].second, 0) << "step " << i + 1;
}

TEST_F(EnterCellTest, AloneEveryCrossIsTheWormsOwn) {
  Worms[2].kind = Worms[3].kind = KindNone;
  // The reset put worms 2 and 3 on these cells; with the worms switched off, their cells are
  // cleared too.
  PlayField[10][10] = PlayField[10][15] = CellEmpty;
  ActiveWorms = 1;
  TimedItems[CellCross].appearChance = 98;
  pc::SeedRandom(3);
  // The owner is drawn by chance when a cross appears, so twenty crosses are eaten one after
  // another to show that it is worm 1 each time.
  for (int eaten = 0; eaten < 20; ++eaten) {
    while (TimedItems[CellCross].x == 0) UpdateTimedItems();
    // Eating its own cross sets the worm's flag, so it is cleared each time to show that the next
    // cross sets it again.
    RoundFlags = {};
    ASSERT_EQ(TimedItems[CellCross].owner, 1);
    HeadOnto(1, TimedItems[CellCross].x, TimedItems[CellCross].y);
    EnterCell(1);
    // The round loop would mark the head's cell after EnterCell; without it the cell would go on
    // holding the eaten cross.
    PlayField[Worms[1].x][Worms[1].y] = CellWorm;
    EXPECT_EQ(RoundFlags[1], 1);
  }
  EXPECT_EQ(Worms[1].score, 20 * 25);
}

// ---- The sun -----------------------------------------------------------------

struct SunCase {
  const char* name;
  uint8_t eater;
  int8_t owner;
  bool ghostOnField;
  uint16_t points;
  int left16, left17, left18;  // cells of the ghost, worm 1 and worm 2 afterwards
};

// The field holds three trails of known length, one of the ghost and two of worms, and a sun far
// from them. Counting the cells of each code afterwards shows whose trail was wiped and what was
// spared.
class SunTest : public EnterCellTest {
 protected:
  // Worm 1: trail (10..12, 5), head (13, 5). Worm 2: trail (10..11, 8), head
  // (12, 8). The ghost: trail (10..11, 12), last head (12, 12). The sun at (30, 15).
  void Reset() override {
    EnterCellTest::Reset();
    // The base reset has just placed three worm heads; they are cleared so that the counts cover
    // only the trails laid out here.
    EmptyField();
    marked.clear();
    Mark(CellWorm, 10, 13, 5);
    Mark(WormCell(2), 10, 12, 8);
    Mark(CellGhost, 10, 12, 12);
    Worms[1].x = 13, Worms[1].y = 5;
    Worms[2].x = 12, Worms[2].y = 8;
    Worms[3].kind = KindNone;
    PlayField[30][15] = CellSun;
  }
  // Trail cells, drawn on screen as '#' so that the wiping shows.
  void Mark(int code, uint8_t x1, uint8_t x2, uint8_t y) {
    pc::SetTextAttr(0x11);
    for (uint8_t x = x1; x <= x2; ++x) {
      PlayField[x][y] = static_cast<uint8_t>(code);
      pc::GotoXY(x, y);
      pc::Write('#');
      // Each marked cell is remembered so that the test can check the screen at every one of them,
      // wiped or not.
      marked.emplace_back(x, y);
    }
  }
  std::vector<std::pair<uint8_t, uint8_t>> marked;
};

TEST_F(SunTest, TheSunWipesItsOwnersTrailButTheHead) {
  // Eating one's own sun gives 15 points, any other 25. With its own sun, worm 1 has already moved
  // its head to (30, 15), so all four old cells go, the former head included. In the second case
  // worm 1 still stands at (13, 5), and that one cell stays. The ghost keeps its head cell only
  // while it is on the field: with x at 0, all three of its cells go.
  const SunCase cases[] = {
      {"own sun: only the new head is left", 1, 1, true, 15, 3, 0, 3},
      {"another worm's sun", 2, 1, true, 25, 3, 1, 3},
      {"the ghost's sun spares the ghost's head", 1, 0, true, 25, 1, 4, 3},
      {"the ghost's sun with the ghost gone", 1, 0, false, 25, 0, 4, 3},
  };
  for (const SunCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Ghost.x = c.ghostOnField ? 12 : 0;
    Ghost.y = 12;
    TimedItems[CellSun] = TimedItem{c.owner, 30, 15, 50, 50};
    HeadOnto(c.eater, 30, 15);
    EnterCell(c.eater);

    EXPECT_EQ(Worms[c.eater].score, c.points);
    EXPECT_EQ(CountCells(CellGhost), c.left16);
    EXPECT_EQ(CountCells(CellWorm), c.left17);
    EXPECT_EQ(CountCells(WormCell(2)), c.left18);
    EXPECT_EQ(PlayField[30][15], CellSun);  // becomes the eater's head in the round loop
    EXPECT_EQ(TimedItems[CellSun].x, 0);
    // Switched on and off at the same time, so the sun does not hold up the tick.
    EXPECT_EQ(TonesSince(start), (Tones{{0, 50}, {0, 0}}));
    for (auto [x, y] : marked) {
      // A wiped cell must be blank with attribute 0 on the screen too. Cells that were spared,
      // heads among them, must still show the '#', which proves they were not redrawn.
      const pc::Cell shown = PlayField[x][y] == CellEmpty ? pc::Cell{' ', 0} : pc::Cell{'#', 0x11};
      EXPECT_EQ(At(x, y), shown) << int(x) << "," << int(y);
    }
    EXPECT_EQ(RoundFlags, (Table<uint8_t, 0, 3>{}));
  }
}

// ---- Gates -------------------------------------------------------------------

struct RingCase {
  const char* name;
  uint8_t gateX, gateY;  // the gate on the ring
  uint8_t fromX, fromY;  // the cell just inside the ring the worm came from
  uint8_t exitX, exitY;  // just inside the opposite side
};

// With 25 rows the ring runs along columns 2 and 79 and rows 2 and 24. The exit keeps the row or
// column of the gate and lies one cell inside the opposite side, so a worm entering at (2, 10)
// comes out at (78, 10).
const RingCase kRingGates[] = {
    {"left ring", 2, 10, 3, 10, 78, 10},
    {"right ring", 79, 10, 78, 10, 3, 10},
    {"top ring", 40, 2, 40, 3, 40, 23},
    {"bottom ring", 40, 24, 40, 23, 40, 3},
};

// The ring tests share Enter, which checks what holds for a free and for a blocked exit alike;
// where the worm ends up is left to each test.
class GateTest : public EnterCellTest {
 protected:
  void Enter(const RingCase& c, uint8_t exitCode) {
    Reset();
    PlayField[c.gateX][c.gateY] = CellGate;
    PlayField[c.exitX][c.exitY] = exitCode;
    // The worm is placed first on the cell it came from and only then moved onto the gate, so that
    // cell carries its code, as it would in a round.
    PlaceWorm(2, c.fromX, c.fromY);
    HeadOnto(2, c.gateX, c.gateY);
    EnterCell(2);
    // The 35 points are given even if the exit turns out to be blocked. They are also the whole
    // score: a 7 at the exit would otherwise add 140.
    EXPECT_EQ(Worms[2].score, 35);
    EXPECT_EQ(PlayField[c.gateX][c.gateY], CellGate);
    EXPECT_EQ(PlayField[c.exitX][c.exitY], exitCode);  // no effect of its own
  }
};

TEST_F(GateTest, ARingGateLeadsJustInsideTheOppositeSide) {
  for (const RingCase& c : kRingGates) {
    // An empty cell, a number and a surprise all let the worm through, since none of them blocks.
    for (uint8_t exitCode : {CellEmpty, uint8_t{7}, CellSurprise}) {
      SCOPED_TRACE(testing::Message() << c.name << ", exit holding " << int(exitCode));
      Enter(c, exitCode);
      EXPECT_EQ(Worms[2].x, c.exitX);
      EXPECT_EQ(Worms[2].y, c.exitY);
      EXPECT_EQ(RoundFlags, (Table<uint8_t, 0, 3>{}));
    }
  }
}

TEST_F(GateTest, ABlockedRingExitCrashesTheWormWhereItCameFrom) {
  for (const RingCase& c : kRingGates) {
    for (uint8_t exitCode : {CellGhost, WormCell(3), CellBorder}) {
      SCOPED_TRACE(testing::Message() << c.name << ", exit holding " << int(exitCode));
      Enter(c, exitCode);
      // The head goes back to the cell in front of the gate, not to the exit and not onto the gate
      // itself.
      EXPECT_EQ(Worms[2].x, c.fromX);
      EXPECT_EQ(Worms[2].y, c.fromY);
      for (int f = 0; f <= 3; ++f) EXPECT_EQ(RoundFlags[f], f == 2 ? 1 : 0) << "flag " << f;
    }
  }
}

TEST_F(GateTest, AnInsideGateLeadsToAFreeCell) {
  // Everything but a block of 10 by 5 cells is border, so landing in that block by luck in all
  // twenty runs is next to impossible.
  FillInterior(CellBorder);
  for (uint8_t x = 50; x < 60; ++x)
    for (uint8_t y = 15; y < 20; ++y) PlayField[x][y] = CellEmpty;
  PlayField[40][12] = CellGate;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    pc::SeedRandom(seed);
    // The last run has moved the head into the block, so it is put back onto the gate each time.
    HeadOnto(1, 40, 12);
    EnterCell(1);
    ASSERT_EQ(PlayField[Worms[1].x][Worms[1].y], CellEmpty) << "seed " << seed;
    EXPECT_GE(Worms[1].x, 50);
    EXPECT_LT(Worms[1].x, 60);
    EXPECT_GE(Worms[1].y, 15);
    EXPECT_LT(Worms[1].y, 20);
  }
  EXPECT_EQ(RoundFlags[1], 0);
}

TEST_F(GateTest, AnInsideGateOnAFullFieldTakesTheCellOfTheLastDraw) {
  FillInterior(WormCell(3));
  PlayField[40][12] = CellGate;
  pc::SeedRandom(11);
  uint8_t x = 0, y = 0;
  // This repeats the search of the gate: column, then row, 4001 times over, none of them hitting
  // an empty cell. The last pair is where the head must end up.
  for (int draw = 0; draw < 4001; ++draw) {
    x = static_cast<uint8_t>(pc::Random(80) + 1);
    y = static_cast<uint8_t>(pc::Random(25) + 1);
  }
  // The next number serves as a counter: it comes up again after EnterCell only if just as many
  // draws were made there.
  const uint32_t next = pc::Random(1000);
  pc::SeedRandom(11);
  HeadOnto(1, 40, 12);
  EnterCell(1);
  EXPECT_EQ(Worms[1].x, x);
  EXPECT_EQ(Worms[1].y, y);
  EXPECT_EQ(pc::Random(1000), next);  // exactly 4001 draws
  // The head lands on a cell of worm 3, yet EnterCell itself raises no flag for it.
  EXPECT_EQ(RoundFlags[1], 0);
}

TEST_F(GateTest, TheGateHoldsThePitchThenRises) {
  PlayField[40][12] = CellGate;
  HeadOnto(1, 40, 12);
  EnterCell(1);
  Tones expected{{0, 1998}};
  // The glide starts after the pitch has been held for 10 ms. Its base is 30 Hz below the pitch
  // and it gains 10 Hz each ms, so the first step is 1968 + 10 = 1978 Hz and the fortieth 1968 +
  // 400 = 2368 Hz.
  for (const auto& step : GlideTones(10, 40, 1998 - 30, 10, 1)) expected.push_back(step);
  EXPECT_EQ(TonesSince(start), expected);
  EXPECT_EQ(expected[1], (std::pair<uint64_t, int>{10, 1978}));
  EXPECT_EQ(expected[40], (std::pair<uint64_t, int>{49, 2368}));
}

TEST_F(GateTest, WithTheSoundOffTheGateStillWaits) {
  SoundOn = false;
  PlayField[40][12] = CellGate;
  HeadOnto(1, 40, 12);
  EnterCell(1);
  EXPECT_TRUE(backend.Tones().empty());
  // Only the 10 ms of the held pitch remain; the 40 ms of the glide are left out with the sound.
  // The heart's cue differs in this: without sound it takes no time at all.
  EXPECT_EQ(backend.NowMs(), start + 10);
}

}  // namespace

}  // namespace zirbelot
