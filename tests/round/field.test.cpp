// Drawing the field: every cell code in both looks, and the frame parts that
// every call repaints.
#include "round/field.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "support/game_test.h"

namespace zirbelot {

namespace {

// The fixture fills the table but draws nothing, so whatever a test finds on the screen was put
// there by its own calls.
class FieldTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseRows(25);
    SetDefaults();
    Settings.level = 3;
    // Border everywhere means that a test has to set only the cells it is about.
    for (int x = 1; x <= 80; ++x)
      for (int y = 1; y <= 50; ++y) PlayField[x][y] = CellBorder;
    // The columns are set by hand because these tests call DrawField without building a level
    // first.
    Worms[1].scoreColumn = 20;
    Worms[2].scoreColumn = 47;
    Worms[3].scoreColumn = 75;
  }

  // Fills the screen with a mark that shows which cells were written.
  void MarkScreen() {
    // No expected look in these tests uses 0x42, so a cell that still has it was not painted.
    pc::SetTextAttr(0x42);
    // ClrScr clears only the current window, which therefore has to span the whole screen first.
    pc::Window(1, 1, 80, ScreenRows);
    pc::ClrScr();
  }
};

// One cell code with the position and figure state that decide its look. The position matters for
// the gates, whose sign depends on the side they lie on.
struct CellCase {
  std::string label;
  uint8_t code;
  int x, y;
  bool head;     // the worm's or the ghost's head stands on the cell
  bool marked;   // the look flag of that figure
  uint8_t ch;
  uint8_t attr;  // 0 = not drawn: the screen keeps its mark
};

// Crosses and suns take their colour from the owner: 12 for worm 2, 10 for worm 3 and 11 for the
// ghost. A gate shows a triangle pointing outwards on its edge and a house sign inside. The cell
// (79, 24) lies on both the right and the bottom edge and must show the bottom sign. In the marked
// looks 0x8B and 0x8E, the high bit of the attribute is set.
const CellCase kCells[] = {
    {"Empty", CellEmpty, 10, 10, false, false, ' ', 0},
    {"Unused13", 13, 10, 10, false, false, ' ', 0},
    {"Digit", 7, 10, 10, false, false, '7', 0x03},
    {"Heart", CellHeart, 10, 10, false, false, 0x03, 0x03},
    {"CrossOfWorm2", CellCross, 10, 10, false, false, '+', 12},
    {"SunOfWorm3", CellSun, 10, 10, false, false, 0x0F, 10},
    {"GhostSun", CellSun, 11, 10, false, false, 0x0F, 11},
    {"Surprise", CellSurprise, 10, 10, false, false, '?', 0x06},
    {"GateInside", CellGate, 10, 10, false, false, 0x7F, 0x07},
    {"GateTop", CellGate, 10, 2, false, false, 0x1E, 0x07},
    {"GateBottom", CellGate, 10, 24, false, false, 0x1F, 0x07},
    {"GateLeft", CellGate, 2, 10, false, false, 0x11, 0x07},
    {"GateRight", CellGate, 79, 10, false, false, 0x10, 0x07},
    {"GateRowWinsOverColumn", CellGate, 79, 24, false, false, 0x1F, 0x07},
    {"Border", CellBorder, 10, 10, false, false, ' ', 0x7F},
    {"GhostHead", CellGhost, 10, 10, true, false, 0x01, 0x1B},
    {"GhostTrail", CellGhost, 10, 10, false, false, ' ', 0x11},
    {"GhostHeadMarked", CellGhost, 10, 10, true, true, 0x02, 0x8B},
    {"GhostTrailMarked", CellGhost, 10, 10, false, true, 0xDB, 0x1B},
    {"WormHead", CellWorm, 10, 10, true, false, 0x01, 0x1E},
    {"WormTrail", CellWorm, 10, 10, false, false, ' ', 0x11},
    {"WormHeadMarked", CellWorm, 10, 10, true, true, 0x02, 0x8E},
    {"WormTrailMarked", CellWorm, 10, 10, false, true, 0xDB, 0x0E},
};

class FieldCellTest : public FieldTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(FieldCellTest, DrawsTheCell) {
  const CellCase& c = GetParam();
  PlayField[c.x][c.y] = c.code;
  TimedItems[CellCross].owner = 2;
  // Column 11 is the switch for a sun owned by the ghost, numbered 0; a new case at that column
  // would get this owner too.
  TimedItems[CellSun].owner = c.x == 11 ? 0 : 3;
  // The ghost and worm 1 share the same head position, since the cell's code alone decides which
  // of them is drawn. Without a head on the cell, the ghost is off the field at x 0 and the worm
  // stands at x 30.
  Ghost.x = c.head ? 10 : 0;
  Ghost.y = 10;
  Worms[1].x = c.head ? 10 : 30;
  Worms[1].y = 10;
  MarkScreen();
  // The flags are indexed by figure: 0 is the ghost, 1 to 3 are the worms. Both figures of the
  // table get the same flag, so the case need not say which one it means.
  DrawField(uint8_t(c.x), uint8_t(c.y), uint8_t(c.x), uint8_t(c.y),
            {c.marked, c.marked, false, false});
  EXPECT_EQ(At(c.x, c.y).ch, c.ch);
  EXPECT_EQ(At(c.x, c.y).attr, c.attr == 0 ? 0x42 : c.attr);
}

INSTANTIATE_TEST_SUITE_P(Codes, FieldCellTest, ::testing::ValuesIn(kCells),
                         [](const auto& info) { return info.param.label; });

TEST_F(FieldTest, MarkedLookIsPerFigure) {
  PlayField[10][10] = WormCell(2);  // worm 2's trail
  PlayField[11][10] = CellWorm;      // worm 1's trail
  // Both heads are moved off the two cells so that these are drawn as trails.
  Worms[1].x = Worms[2].x = 30;
  // Only worm 2's flag is set; its trail turns into solid blocks while worm 1's stays blank in the
  // plain look.
  DrawField(10, 10, 11, 10, {false, false, true, false});
  EXPECT_EQ(At(10, 10).ch, 0xDB);
  EXPECT_EQ(At(11, 10).ch, ' ');
  EXPECT_EQ(At(11, 10).attr, 0x11);
}

TEST_F(FieldTest, EmptyRectangleStillDrawsTheFrameParts) {
  // The bottom line and the lower corner marks move with the row count, so every position is
  // checked in all three screen heights.
  for (int rows : {25, 43, 50}) {
    UseRows(rows);
    Settings.level = 8;
    Worms[1].name.Assign("ANNA");
    Worms[1].score = 7;
    Worms[2].kind = KindComputer;
    Worms[2].score = 12345;
    Worms[3].kind = KindNone;
    SoundOn = false;
    MarkScreen();
    // The right and lower ends lie before the left and upper ones, so the rectangle holds no cell
    // and only the fixed parts can be painted.
    DrawField(6, 6, 5, 5, Marks{});
    const int r = rows;
    EXPECT_EQ(At(5, 5).attr, 0x42) << rows;
    EXPECT_EQ(At(80, r).ch, ' ');
    EXPECT_EQ(At(80, r).attr, 0x7F) << "the corner is painted on every call";
    EXPECT_EQ(Text(3, 1, 6), "ANNA: ");
    EXPECT_EQ(At(3, 1).attr, 0x7E);
    // Scores are padded to four digits, but a fifth digit is kept, as worm 2's 12345 shows.
    EXPECT_EQ(Text(20, 1, 4), "0007");
    EXPECT_EQ(Text(30, 1, 9), "COMPUTER:");
    EXPECT_EQ(Text(47, 1, 5), "12345");
    EXPECT_EQ(At(47, 1).attr, 0x7C);
    EXPECT_EQ(At(58, 1).attr, 0x42) << "a switched-off worm has no label";
    EXPECT_EQ(At(75, 1).attr, 0x42);
    EXPECT_EQ(Text(3, r, 7), "Level 8");
    EXPECT_EQ(At(3, r).attr, 0x79);
    EXPECT_EQ(Text(71, r, 8), "Sound: /");
    EXPECT_EQ(At(78, r).attr, 0x7B);
    // Level 8 puts a mark into each of the four corners of the ring; the lower two sit in the row
    // above the bottom line.
    for (auto [x, y] : {std::pair{2, 2}, {79, 2}, {2, r - 1}, {79, r - 1}}) {
      EXPECT_EQ(At(x, y).ch, 0x04);
      EXPECT_EQ(At(x, y).attr, 0x07);
    }
    EXPECT_EQ(At(1, 1).attr, 0x77);
    // The call has to leave the cursor at the top left with grey on grey set, whatever it drew
    // before.
    EXPECT_EQ(pc::WhereX(), 1);
    EXPECT_EQ(pc::WhereY(), 1);
    EXPECT_EQ(pc::TextAttr(), 0x77);
  }
}

TEST_F(FieldTest, WholeScreenNeverScrolls) {
  Worms[1].name.Assign("ANNA");
  Settings.level = 5;
  PlayField[40][12] = CellSurprise;
  MarkScreen();
  // Writing to the last cell of the screen is what makes a console scroll. If it did, every line
  // would move up by one and the name would be missing from row 1.
  DrawField(1, 1, 80, ScreenRows, Marks{});
  EXPECT_EQ(Text(3, 1, 6), "ANNA: ");
  EXPECT_EQ(At(40, 12).ch, '?');
  EXPECT_EQ(Text(71, 25, 8), "Sound: ♫");
  EXPECT_EQ(At(80, 25).attr, 0x7F);
  EXPECT_EQ(At(2, 2).ch, ' ') << "no corner marks below level 8";
  EXPECT_EQ(At(2, 2).attr, 0x7F);
}

}  // namespace

}  // namespace zirbelot
