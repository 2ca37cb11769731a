// The title screen: where logo and title line stand for each row count.
#include "screen/title.h"

#include <set>
#include <string>

#include "frame/maker_line.h"
#include "frame/title_logo.h"
#include "platform/cp437.h"
#include "support/game_test.h"

namespace zirbelot {

namespace {

// Draws the title screen on 25, 43 and 50 rows, with the background flag off and on, and checks
// where logo and title line land. The maker line is set and the logo unpacked before TitleScreen
// runs, as it draws both. The logo is found by scanning the screen for character 01h, so a piece
// drawn in a wrong row shows up too.
struct TitleCase {
  int rows;
  bool background;
  int logoTop;    // first screen row of the logo; 0 = no logo
  int titleRow;
};

class Title : public GameTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(Title, PlacesTheLogoAndTheTitleLineByTheRows) {
  const TitleCase& c = GetParam();
  UseRows(c.rows);
  MakerLine = kMakerLine;
  UnpackTitleLogo();
  TitleScreen(c.background);

  std::set<int> logoRows;
  for (int y = 1; y <= c.rows; ++y)
    for (int x = 1; x <= 80; ++x)
      if (At(x, y).ch == 0x01) logoRows.insert(y);
  std::set<int> expected;
  // The logo is two blocks of ten lines with two rows between them: a top of 2 gives rows 2 to 11
  // and 14 to 23.
  if (c.logoTop != 0)
    for (int i = 0; i < 10; ++i) {
      expected.insert(c.logoTop + i);
      expected.insert(c.logoTop + 12 + i);
    }
  EXPECT_EQ(logoRows, expected);
  if (c.logoTop != 0) {
    EXPECT_EQ(Text(13, c.logoTop, 54), cp437::ToUtf8(TitleLogo[1].View()));
    EXPECT_EQ(Text(13, c.logoTop + 12, 54), cp437::ToUtf8(TitleLogo[11].View()));
    EXPECT_EQ(At(13, c.logoTop), (pc::Cell{0x01, 0x7F}));  // white on light grey
  }

  // 12 blanks, 54 characters and 14 blanks make up the 80 columns, so the line starts in column 13
  // like the logo.
  EXPECT_EQ(Row(c.titleRow), std::string(12, ' ') + "► Version 1.00 HOLDEN*Quarzlicht-Spielwerk,ober.kamp ◄" +
                                 std::string(14, ' '));
  EXPECT_EQ(At(13, c.titleRow).attr, 0x7F);
  for (int y = 1; y <= c.rows; ++y) EXPECT_EQ(At(1, y), (pc::Cell{' ', 0x77})) << y;
}

INSTANTIATE_TEST_SUITE_P(Table, Title,
                         ::testing::Values(TitleCase{25, false, 2, 25}, TitleCase{25, true, 0, 3},
                                           TitleCase{43, false, 2, 25}, TitleCase{43, true, 2, 25},
                                           TitleCase{50, false, 2, 26}, TitleCase{50, true, 3, 26}));

}  // namespace

}  // namespace zirbelot
