// The reset before every round: per-round fields and the start cells.
#include <array>

#include "frame/frame_test.h"

namespace zirbelot {

namespace {

// Worms count from 1 but these arrays from 0, so entry q - 1 belongs to worm q.
struct StartCase {
  std::array<uint8_t, 3> kinds;
  int rows;
  uint8_t activeWorms;
  std::array<uint8_t, 3> x;            // 99: the worm keeps its old cell
  std::array<uint8_t, 3> scoreColumn;  // 99: kept
};

class StartCells : public FrameTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartCells, DependOnTheNumberOfActiveWorms) {
  const StartCase& c = GetParam();
  ScreenRows = static_cast<uint8_t>(c.rows);
  // 99 is none of the columns or rows the reset can assign here, so a field that still holds it
  // was not written.
  for (int q = 1; q <= 3; ++q) {
    Worms[q].kind = c.kinds[q - 1];
    Worms[q].x = 99;
    Worms[q].y = 99;
    Worms[q].scoreColumn = 99;
  }
  ResetRound();
  EXPECT_EQ(ActiveWorms, c.activeWorms);
  for (int q = 1; q <= 3; ++q) {
    EXPECT_EQ(Worms[q].x, c.x[q - 1]) << "worm " << q;
    EXPECT_EQ(Worms[q].scoreColumn, c.scoreColumn[q - 1]) << "worm " << q;
    // Row and column go together: a worm that keeps its old x keeps its old y too. The middle row
    // is rounded down, so 43 rows give 21.
    EXPECT_EQ(Worms[q].y, c.x[q - 1] == 99 ? 99 : c.rows / 2) << "worm " << q;
  }
}

constexpr uint8_t H = KindHuman, C = KindComputer, N = KindNone;

// Places go by order among the active worms, not by worm number: in {N, C, H} worm 2 is the first
// active one and gets x 25 and score column 20, which worm 1 has when it plays. A single worm
// takes the middle place, 40 and 47, whatever its number. Human and computer worms count alike.
INSTANTIATE_TEST_SUITE_P(
    Table, StartCells,
    ::testing::Values(StartCase{{H, H, H}, 50, 3, {25, 40, 55}, {20, 47, 75}},
                      StartCase{{H, C, H}, 43, 3, {25, 40, 55}, {20, 47, 75}},
                      StartCase{{H, H, N}, 25, 2, {25, 55, 99}, {20, 75, 99}},
                      StartCase{{N, C, H}, 50, 2, {99, 25, 55}, {99, 20, 75}},
                      StartCase{{C, N, H}, 50, 2, {25, 99, 55}, {20, 99, 75}},
                      StartCase{{C, N, N}, 25, 1, {40, 99, 99}, {47, 99, 99}},
                      StartCase{{N, H, N}, 43, 1, {99, 40, 99}, {99, 47, 99}},
                      StartCase{{N, N, C}, 50, 1, {99, 99, 40}, {99, 99, 47}}));

using ResetRoundTest = FrameTest;

TEST_F(ResetRoundTest, ClearsScoresFlagsQueuesItemsAndTheGhost) {
  ScreenRows = 50;
  // Every field starts with a value other than the one the reset should leave, so an assignment
  // left out of ResetRound fails the test.
  for (int q = 1; q <= 3; ++q) {
    Worms[q].score = 500;
    Worms[q].direction = DirDown;
    Worms[q].pendingTurns.Fill(DirLeft);
    Worms[q].pendingCount = 5;
    Worms[q].colour = 9;
  }
  RoundFlags.Fill(1);
  TimedItems[CellCross] = TimedItem{2, 30, 30, 40, 50};
  TimedItems[CellSun] = TimedItem{0, 31, 31, 40, 50};
  Ghost = GhostRecord{DirLeft, 10, 11, 60};
  ResetRound();
  for (int q = 1; q <= 3; ++q) {
    EXPECT_EQ(Worms[q].score, 0);
    EXPECT_EQ(Worms[q].direction, DirUp);
    // The queue's slots are cleared as well as its count; setting pendingCount to 0 alone would
    // not pass.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(Worms[q].pendingTurns[i], 0);
    EXPECT_EQ(Worms[q].pendingCount, 0);
    // The colour belongs to the worm, not to the round, so it has to survive.
    EXPECT_EQ(Worms[q].colour, 9);
  }
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(RoundFlags[i], 0);
  EXPECT_EQ(TimedItems[CellCross].x, 0);
  EXPECT_EQ(TimedItems[CellSun].x, 0);
  EXPECT_EQ(TimedItems[CellCross].appearChance, 40);  // the level sets the chances
  EXPECT_EQ(Ghost.x, 0);
  EXPECT_EQ(Ghost.y, 0);
  // Only the ghost's position is reset; like the items' chances, its chance of 60 stays.
  EXPECT_EQ(Ghost.chance, 60);
}

}  // namespace

}  // namespace zirbelot
