// The whole results screen: its cells on 25, 43 and 50 rows, odd honour lists
// from the data file, and the line layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/text_screen.h"
#include "results/results.h"
#include "results/results_layout.h"
#include "results_test.h"

namespace zirbelot {

namespace {

struct Cells {
  int line;
  int from, to;
  ResultsTest::Parts parts;
};

// Worm 1 human and out, worm 2 a computer worm, worm 3 switched off; level 3.
void PlayedRound() {
  ActiveWorms = 2;
  Settings.level = 3;
  Worms[1].kind = KindHuman;
  Worms[1].name.Assign("ANNA");
  Worms[1].score = 300;
  Worms[2].kind = KindComputer;
  Worms[2].score = 500;
  Worms[3].kind = KindNone;
  RoundFlags[1] = true;
  Standings[1].name.Assign("ANNA");
  Standings[2].name.Assign("COMPUTER");
  Standings[3].total = -2147483647;
}

// Columns 2..39 and 42..78 of every line.
const Cells kExpected[] = {
    {1, 2, 78, {{4, "E H R U N G E N ,  P L Ä T Z E ,  P U N K T E   U N D   T A B E L L E N !"}}},
    {2, 2, 39, {{4, "SIEGER & VERLIERER DES SPIELES:"}}},
    {2, 42, 78, {{44, "DIE EWIGE EHRENLISTE NR.3:"}}},
    {3, 2, 39, {{4, "COMPUTER"}, {28, "▄"}, {33, "  500"}}},
    {4, 2, 39, {{4, "ANNA"}, {28, "▄"}, {31, "☻"}, {33, "  300"}}},
    {5, 2, 39, {{28, "▄"}}},
    {6, 2, 39, {{4, "DIE HACK-(RANG-)ORDNUNG:"}}},
    {7, 2, 39, {{4, "COMPUTER"}, {28, "▄"}, {37, "▼"}}},
    {8, 2, 39, {{4, "ANNA"}, {28, "▄"}, {33, " -200"}}},
    {9, 2, 39, {{28, "▄"}}},
    {10, 2, 39, {{4, "DIE WÜRMER DES TAGES:"}}},
    {11, 2, 39, {{4, "COMPUTER 2"}, {28, "▄"}, {33, "  500"}}},
    {12, 2, 39, {{4, "ANNA"}, {28, "▄"}, {33, "  300"}}},
    {3, 42, 78, {{43, " 1."}, {47, "▄"}, {50, "ANNA"}, {67, "▄"}, {72, "  300"}}},
    {4, 42, 78, {{47, "▄"}, {67, "▄"}}},
    {12, 42, 78, {{47, "▄"}, {67, "▄"}}},
};

// The row of line k's text: even rows on 25, 3k + 1 on 43, 4k - 1 on 50.
int TextRow(int rows, int k) { return rows == 25 ? 2 * k : rows == 43 ? 3 * k + 1 : 4 * k - 1; }

class ResultsScreen : public ResultsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ResultsScreen, ShowsEveryPartOnItsLine) {
  int rows = GetParam();
  UseRows(rows);
  PlayedRound();
  ShowResults();
  for (const Cells& c : kExpected) {
    int y = TextRow(rows, c.line);
    std::string expected = Columns(c.from, c.to, c.parts);
    // Beside a box, its shadow starts half a row down; on taller lines the
    // text row is the box's second row, with a full shadow cell.
    for (std::size_t at; rows != 25 && (at = expected.find("▄")) != std::string::npos;)
      expected.replace(at, std::string("▄").size(), "█");
    EXPECT_EQ(Text(c.from, y, c.to - c.from + 1), expected)
        << "line " << c.line << " row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ResultsScreen, ::testing::Values(25, 43, 50));

}  // namespace

namespace {

TEST_F(ResultsTest, LinesOfTheLayoutFitEachScreenHeight) {
  struct Layout {
    int rows, pitch, top1, bottom1, text1, top12, bottom12, text12;
  };
  const Layout layouts[] = {
      {25, 2, 2, 2, 2, 24, 24, 24},
      {43, 3, 3, 4, 4, 36, 37, 37},
      {50, 4, 2, 4, 3, 46, 48, 47},
  };
  for (const Layout& l : layouts) {
    ScreenRows = static_cast<uint8_t>(l.rows);
    EXPECT_EQ(LinePitch(), l.pitch) << l.rows;
    EXPECT_EQ((std::vector<int>{LineTop(1), LineBottom(1), LineText(1), LineTop(12), LineBottom(12),
                                LineText(12)}),
              (std::vector<int>{l.top1, l.bottom1, l.text1, l.top12, l.bottom12, l.text12}))
        << l.rows;
  }
}

TEST_F(ResultsTest, On25RowsTheBoxesStandOnEvenRowsWithTheirShadowsBetween) {
  UseRows(25);
  PlayedRound();
  ShowResults();
  EXPECT_EQ(At(2, 6).attr, 0x11);   // name box of line 3, blue
  EXPECT_EQ(At(2, 4).attr, 0x33);   // header box of line 2, cyan
  EXPECT_EQ(At(4, 4).attr, 0x3F);   // its text in white
  EXPECT_EQ(Text(28, 6, 1), "▄");   // half shadow beside the name box
  EXPECT_EQ(Text(2, 7, 29), Columns(2, 30, {{3, "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀"}, {30, "▀"}}));
  EXPECT_EQ(At(3, 7).attr, 0x78);   // dark grey on light grey
  EXPECT_EQ(Text(69, 25, 12), "▀▀▀▀▀▀▀▀▀▀▀ ");  // below line 12's points box
  EXPECT_EQ(At(1, 1).attr, 0x77);
}

TEST_F(ResultsTest, OneActiveWormMakesItASingleList) {
  PlayedRound();
  ActiveWorms = 1;
  Worms[1].kind = KindNone;
  ShowResults();
  EXPECT_EQ(Text(44, LineText(2), 34), Columns(44, 77, {{44, "DIE EWIGE SINGLE-EHRENLISTE NR.3:"}}));
}

// Names of any bytes, points in any order, named places with 0 points: each
// byte stays one glyph in its field, and the rest of the screen is the same as
// with an empty list.
TEST_F(ResultsTest, OddHonourListsFromTheFileStayInsideTheirFields) {
  PlayedRound();
  Worms[1].kind = KindComputer;  // the list stays as it is
  Game.ScoreFile.honourNames[3].Fill(Name{});
  GameState saved = Game;
  ShowResults();
  pc::TextScreen plain = pc::Screen();

  Game = saved;
  const std::string odd("\r\n\a\x1a\x1b[2J\b\t\0\xff\xfe\x01\x7f", 15);
  const uint16_t points[] = {0, 65535, 1, 1, 0, 300, 0, 65535, 2, 0};
  for (int p = 1; p <= 10; ++p) {
    ScoreFile.honourNames[3][p] = Name(odd);
    ScoreFile.honourPoints[3][p] = points[p - 1];
  }
  ShowResults();

  for (int p = 1; p <= 10; ++p) {
    int y = LineText(p + 2);
    std::string cells;
    for (int x = 50; x < 65; ++x) cells += static_cast<char>(At(x, y).ch);
    EXPECT_EQ(cells, odd) << p;
  }
  EXPECT_EQ(Text(43, LineText(6), 3), "   ");  // 1 again: no number
  EXPECT_EQ(Text(72, LineText(4), 5), "65535");
  for (int y = 1; y <= 50; ++y)
    for (int x = 1; x <= 80; ++x) {
      bool textRow = y >= LineText(3) && (y - LineText(3)) % LinePitch() == 0;
      bool field = textRow && ((x >= 43 && x <= 45) || (x >= 50 && x <= 64) || (x >= 72 && x <= 76));
      if (field) continue;
      ASSERT_EQ(At(x, y), plain.At(x, y)) << x << "," << y;
    }
}

}  // namespace

}  // namespace zirbelot
