// The computer's choice of direction from the scores of the four lines.
#include "round/computer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_test.h"

namespace zirbelot {

namespace {

// A cell code to lay at an absolute field position, over whatever the test put there before.
struct Placed {
  int x, y;
  uint8_t code;
};

struct SteerCase {
  std::string label;
  // The row count fixes the lower border, so the free lengths in the table hold for 25 rows alone.
  std::vector<Placed> cells;  // around the head at (40, 12) on an empty 25-row field
  int8_t crossOwner;
  uint8_t direction;
};

// With nothing placed, the free cells from the head are 38 to the right (41 to 78), 37 to the
// left, 11 down and 9 up, so right wins by one. The tie cases cut lines to equal length: an
// obstacle at x 28 leaves 11 cells to the left against 11 down, one at x 50 leaves 9 to the right
// against 9 up.
const SteerCase kSteerCases[] = {
    {"BoxedInTurnsUp", {{40, 11, 20}, {39, 12, 20}, {41, 12, 20}, {40, 13, 20}}, 0, DirUp},
    {"BoxedInWithOwnTrailAboveTurnsUp",
     {{40, 11, CellWorm}, {39, 12, 20}, {41, 12, 20}, {40, 13, 20}}, 0, DirUp},
    {"LongestFreeLine", {}, 0, DirRight},
    {"TieOfLeftAndDownGoesLeft", {{40, 11, 20}, {41, 12, 20}, {28, 12, 20}}, 0, DirLeft},
    {"TieOfUpAndRightGoesUp", {{39, 12, 20}, {40, 13, 20}, {50, 12, 20}}, 0, DirUp},
    {"NumberOutweighsDistance", {{40, 13, 1}}, 0, DirDown},
    {"GatesAndSurprisesCountAsEmpty",
     {{40, 11, 20}, {39, 12, 20}, {41, 12, 20}, {40, 13, CellGate}, {40, 14, CellSurprise}}, 0,
     DirDown},
    {"OwnCrossWipesTheLine", {{40, 11, 9}, {40, 10, CellCross}}, 1, DirRight},
    {"ItemsBeyondTheOwnCrossCountAgain", {{40, 11, 9}, {40, 10, CellCross}, {40, 5, 5}}, 1, DirUp},
    {"OtherWormsCrossIsWorthSeventy", {{40, 10, CellCross}}, 2, DirUp},
    {"ScoresWrapAtEightBits",
     {{40, 11, 9}, {40, 10, 9}, {40, 9, 9}, {40, 8, 9}, {50, 12, CellSun}}, 0, DirRight},
    {"ScanEndsAtTheGhost", {{40, 11, 9}, {40, 10, CellGhost}, {40, 5, 9}, {50, 12, CellSun}}, 0,
     DirRight},
};

class ComputerSteerTest : public GameTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(ComputerSteerTest, ChoosesTheBestLine) {
  const SteerCase& c = GetParam();
  UseRows(25);
  SetDefaults();
  // The whole 80 by 50 table is written, so the rows below the 25 in use hold border and no cells
  // of an earlier test.
  for (int x = 1; x <= 80; ++x)
    for (int y = 1; y <= 50; ++y)
      PlayField[x][y] = x >= 3 && x <= 78 && y >= 3 && y <= 23 ? CellEmpty : CellBorder;
  Worms[1].kind = KindComputer;
  Worms[1].x = 40;
  Worms[1].y = 12;
  Worms[1].direction = DirDown;
  PlayField[40][12] = CellWorm;
  // The case's cells come last and so override both the empty interior and the border.
  for (const Placed& p : c.cells) PlayField[p.x][p.y] = p.code;
  TimedItems[CellCross].owner = c.crossOwner;
  ComputerSteer(1);
  EXPECT_EQ(Worms[1].direction, c.direction);
}

INSTANTIATE_TEST_SUITE_P(Fields, ComputerSteerTest, ::testing::ValuesIn(kSteerCases),
                         [](const auto& info) { return info.param.label; });

}  // namespace

}  // namespace zirbelot
