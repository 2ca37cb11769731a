// Building the nine levels on the three screen heights.
#include "round/level.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

#include "frame/start_up.h"
#include "platform/random.h"
#include "support/game_test.h"

namespace zirbelot {

namespace {

// At 25 rows this is the block from (3, 3) to (78, 23). The lower edge follows ScreenRows, so the
// screen height must be set before the call.
bool Interior(int x, int y) { return x >= 3 && x <= 78 && y >= 3 && y <= ScreenRows - 2; }

// The four corners belong neither here nor to Interior, so TakeCensus demands border in them.
bool InnerRing(int x, int y) {
  bool column = (x == 2 || x == 79) && y >= 3 && y <= ScreenRows - 2;
  bool row = (y == 2 || y == ScreenRows - 1) && x >= 3 && x <= 78;
  return column || row;
}

// The two walls of level 9 as the screen heights give them.
struct Crosses {
  int rows, top, bottom, hRow, left1, right1, left2, right2;
};
constexpr std::array<Crosses, 3> kCrosses{{{25, 9, 16, 12, 20, 29, 52, 61},
                                            {43, 15, 28, 21, 17, 32, 49, 64},
                                            {50, 18, 33, 25, 16, 33, 48, 65}}};

bool CrossWall(int x, int y) {
  for (const Crosses& c : kCrosses) {
    if (c.rows != ScreenRows) continue;
    // Each wall is a cross with arms two cells thick. At 25 rows the upright has 2 x 8 cells and
    // the bar 10 x 2, sharing 4, which makes 32 for one cross and 64 for both.
    bool vertical = (x == 24 || x == 25 || x == 56 || x == 57) && y >= c.top && y <= c.bottom;
    bool horizontal = (y == c.hRow || y == c.hRow + 1) &&
                      ((x >= c.left1 && x <= c.right1) || (x >= c.left2 && x <= c.right2));
    return vertical || horizontal;
  }
  return false;
}

struct Census {
  std::array<int, 21> interior{};  // cell codes inside the playing area
  int ringGates = 0;
  bool frameIntact = true;  // every other cell is border
};

// All 50 rows are walked even on a shorter screen, so the rows below it must be border too. A ring
// cell without a gate falls through to the last branch and has to be border as well.
Census TakeCensus() {
  Census census;
  for (int x = 1; x <= 80; ++x) {
    for (int y = 1; y <= 50; ++y) {
      uint8_t c = PlayField[x][y];
      if (y <= ScreenRows && Interior(x, y))
        ++census.interior[c];
      else if (y <= ScreenRows && InnerRing(x, y) && c == CellGate)
        ++census.ringGates;
      else if (c != CellBorder)
        census.frameIntact = false;
    }
  }
  return census;
}

class BuildLevelTest : public GameTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseRows(std::get<1>(GetParam()));
    SetDefaults();
    Worms[2].kind = KindComputer;
    Worms[3].kind = KindNone;
    Settings.level = static_cast<uint8_t>(std::get<0>(GetParam()));
    ResetRound();
  }
};

TEST_P(BuildLevelTest, PlacesWhatTheLevelHolds) {
  const int level = Settings.level;
  const uint8_t fixedRow = ScreenRows / 2;
  BuildLevel(Settings.level);
  Census census = TakeCensus();

  EXPECT_TRUE(census.frameIntact);
  int digits = 0;
  for (int v = 1; v <= 9; ++v) digits += census.interior[v];
  if (level >= 2 && level <= 4) {
    for (int v = 1; v <= 10; ++v) EXPECT_EQ(census.interior[v], 1) << "number " << v;
  } else {
    // Level 5 gives 12 digits and level 9 gives 20. Level 1 also takes this branch and must hold
    // neither digits nor a heart.
    EXPECT_EQ(digits, level >= 5 ? 2 * level + 2 : 0);
    EXPECT_EQ(census.interior[CellHeart], level >= 5 ? 1 : 0);
  }
  EXPECT_EQ(census.interior[CellSurprise], level >= 3 ? level : 0);
  EXPECT_EQ(census.interior[CellGate], level >= 5 ? 2 * (level - 3) : 0);
  // The division drops the remainder: 25, 43 and 50 rows give 4, 7 and 8, so 64, 112 and 128 wall
  // cells, the same totals as the ranges in kCrosses.
  EXPECT_EQ(census.interior[CellBorder], level == 9 ? 16 * (ScreenRows / 6) : 0);
  EXPECT_EQ(census.interior[CellWorm], 1);
  EXPECT_EQ(census.interior[WormCell(2)], 1);
  EXPECT_EQ(census.interior[WormCell(3)], 0) << "a switched-off worm leaves no cell";

  // Without its corners the ring has 152 + 42 = 194 cells at 25 rows. Level 7 is checked against
  // bounds, while levels 8 and 9 must turn the whole ring into gates.
  const int wholeRing = 2 * 76 + 2 * (ScreenRows - 4);
  if (level == 7) {
    EXPECT_GT(census.ringGates, 0);
    EXPECT_LE(census.ringGates, 48);
  } else {
    EXPECT_EQ(census.ringGates, level >= 8 ? wholeRing : 0);
  }
  if (level == 9) {
    for (int x = 3; x <= 78; ++x)
      for (int y = 3; y <= ScreenRows - 2; ++y)
        EXPECT_EQ(PlayField[x][y] == CellBorder, CrossWall(x, y)) << x << "," << y;
  }

  for (int q = 1; q <= 2; ++q) EXPECT_EQ(PlayField[Worms[q].x][Worms[q].y], WormCell(q));
  if (level <= 3) {
    EXPECT_EQ(Worms[1].x, 25);
    EXPECT_EQ(Worms[2].x, 55);
    EXPECT_EQ(Worms[1].y, fixedRow);
  } else {
    EXPECT_TRUE(Interior(Worms[3].x, Worms[3].y)) << "the switched-off worm still gets a cell";
  }
}

TEST_P(BuildLevelTest, SetsPaceAndChances) {
  const int level = Settings.level;
  // Marker values: BuildLevel has to replace the sun's from level 3 and the cross's from level 5.
  // Below those levels they must survive, which is why 98 and 99 turn up again in the
  // expectations.
  TimedItems[CellCross].vanishChance = 99;
  TimedItems[CellSun].vanishChance = 98;
  BuildLevel(Settings.level);

  EXPECT_EQ(TickDelay, 75 - 8 * level + 1);
  EXPECT_EQ(Ghost.chance, level >= 4 ? 10 * (level - 1) : 0);
  // Level 3 breaks the pattern with 15, where ten times the level would give 30; level 4 is back
  // on it with 40.
  const int sunAppear = level == 3 ? 15 : level >= 3 ? 10 * level : 0;
  EXPECT_EQ(TimedItems[CellSun].appearChance, sunAppear);
  EXPECT_EQ(TimedItems[CellSun].vanishChance, level >= 3 ? (2 + 7) * (10 - level) : 98);
  EXPECT_EQ(TimedItems[CellCross].appearChance, level >= 5 ? 10 * level : 0);
  EXPECT_EQ(TimedItems[CellCross].vanishChance, level >= 5 ? 10 * (10 - level) : 99);
}

TEST_P(BuildLevelTest, DrawsTheWholeScreen) {
  BuildLevel(Settings.level);
  EXPECT_EQ(At(Worms[1].x, Worms[1].y).ch, 0x01);
  EXPECT_EQ(At(1, 2).attr, 0x7F);
  EXPECT_EQ(Text(3, ScreenRows, 7), "Level " + std::to_string(Settings.level));
  if (ScreenRows == 25) {
    EXPECT_EQ(At(40, 30).attr, 0x07) << "rows below the screen are never drawn";
  }
}

// Range leaves out its upper end, so nine levels times three heights make 27 cases. The generated
// names use letters and digits alone because the test framework accepts no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(LevelsAndRows, BuildLevelTest,
                         ::testing::Combine(::testing::Range(1, 10), ::testing::Values(25, 43, 50)),
                         [](const auto& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Rows" +
                                  std::to_string(std::get<1>(info.param));
                         });

class LevelTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseRows(25);
    SetDefaults();
  }
};

TEST_F(LevelTest, TickDelayIsComputedInEightBits) {
  struct Case {
    uint8_t level;
    double scale;
    uint8_t delay;
  };
  // The delay is 75 - 8 * level plus the rounded scale, cut to eight bits. Level 1 gives 67 + 2 =
  // 69 for a scale of 1.5, and 67 + 200 = 267 leaves 11. Level 9 with 253 makes exactly 256 and so
  // 0.
  const Case cases[] = {{1, 1.0, 68}, {9, 1.0, 4}, {1, 1.5, 69}, {1, 0.4, 67},
                        {1, 200.0, 11}, {9, 253.0, 0}, {5, 300.0, 79}};
  for (const Case& c : cases) {
    DelayScale = c.scale;
    Settings.level = c.level;
    ResetRound();
    BuildLevel(c.level);
    EXPECT_EQ(TickDelay, c.delay) << "level " << int(c.level) << " scale " << c.scale;
  }
}

// Level 5 replayed draw by draw: worms, then each digit's cell before its
// value, the heart, the surprises and the gates.
TEST_F(LevelTest, DrawsInTheOrderOfTheSteps) {
  Settings.level = 5;
  ResetRound();
  pc::SeedRandom(777);
  BuildLevel(5);
  auto built = PlayField;

  pc::SeedRandom(777);
  // Starting from the built field keeps border and ring as they are, so the final comparison tests
  // the interior alone. Those cells are not empty, and freeCell therefore rejects draws that land
  // on them.
  auto expected = built;
  for (int x = 3; x <= 78; ++x)
    for (int y = 3; y <= 23; ++y) expected[x][y] = CellEmpty;
  auto freeCell = [&]() -> uint8_t& {
    for (;;) {
      int x = static_cast<int>(pc::Random(80)) + 1;
      int y = static_cast<int>(pc::Random(25)) + 1;
      if (expected[x][y] == CellEmpty) return expected[x][y];
    }
  };
  for (int q = 1; q <= 3; ++q) freeCell() = WormCell(q);
  for (int i = 0; i < 12; ++i) {
    // The reference is taken in a statement of its own. In a single assignment C++17 evaluates the
    // right side first, which would draw the value before the cell and put the replay out of step.
    uint8_t& cell = freeCell();
    cell = static_cast<uint8_t>(pc::Random(9) + 1);
  }
  freeCell() = CellHeart;
  for (int i = 0; i < 5; ++i) freeCell() = CellSurprise;
  for (int i = 0; i < 4; ++i) freeCell() = CellGate;
  EXPECT_TRUE(built == expected);
}

// A field without a single free cell (a screen of one row) must not hold the
// game in the search for one: the level is built, what finds no cell is dropped.
TEST_F(GameTest, ALevelOnAFieldWithoutFreeCellsIsBuiltAllTheSame) {
  // With one row the interior would end at row -1, so it has no cells at all and a search that
  // waits for an empty one would never finish.
  ScreenRows = 1;
  SetDefaults();
  for (int q = 1; q <= 3; ++q) Worms[q].kind = KindNone;  // no worm cells: only the searches
  for (uint8_t level = 1; level <= 6; ++level) {
    SCOPED_TRACE(level);
    BuildLevel(level);
    for (int x = 1; x <= 80; ++x)
      for (int y = 1; y <= 50; ++y) ASSERT_EQ(PlayField[x][y], CellBorder);
  }
}

}  // namespace

}  // namespace zirbelot
