// Start-up: text mode and row count by parameter, the defaults, the logo and
// the maker-line check.
#include <array>
#include <string>
#include <vector>

#include "frame/frame_test.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/scripted/scripted_backend.h"
#include "platform/steering.h"

namespace zirbelot {

namespace {

// Runs start-up on the test backend, then reads the globals and the backend state it leaves
// behind. The table varies the parameter and the rows of the small font; the single tests cover
// the blank screen, the defaults, the steering told to the platform, the level names and the logo.
// Two tests at the end install the backend themselves, because they must change MakerLine before
// StartUp reads it. Worms, levels, logo rows and screen positions count from 1.
struct ModeCase {
  std::vector<std::string> params;
  int smallFontRows;  // what the terminal gives in the 8 x 8 font mode
  uint16_t mode;
  int rows;
  bool mono;
};

class ModeByParameter : public FrameTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeByParameter, SetsTheModeAndFindsTheRows) {
  const ModeCase& c = GetParam();
  // Has to come before StartWith, which sets the mode and takes the row count from it.
  backend.SetSmallFontRows(c.smallFontRows);
  StartWith(c.params);
  EXPECT_EQ(backend.CurrentMode(), c.mode);
  EXPECT_EQ(ScreenRows, c.rows);
  // The mode found at the start is kept apart from the one now set.
  EXPECT_EQ(StartMode, pc::kModeHost);
  // Mono tells the worms apart by digit, '1' to '3', with '4' for the ghosts; otherwise all share
  // glyph 0x01 and differ by colour.
  for (int q = 1; q <= 3; ++q) EXPECT_EQ(Worms[q].glyph, c.mono ? '0' + q : 0x01);
  EXPECT_EQ(GhostGlyph, c.mono ? '4' : 0x01);
  // Worms of a round stand on the middle row of the rows in use.
  EXPECT_EQ(Worms[1].y, c.rows / 2);
}

// "43" is an upper limit: 50 rows become 43, while 43 and 25 stay as they are. Text and mono give
// 25 rows even where the small font would give 50.
INSTANTIATE_TEST_SUITE_P(Table, ModeByParameter,
                         ::testing::Values(ModeCase{{}, 50, pc::kModeSmallFont, 50, false},
                                           ModeCase{{}, 43, pc::kModeSmallFont, 43, false},
                                           ModeCase{{}, 25, pc::kModeSmallFont, 25, false},
                                           ModeCase{{"43"}, 50, pc::kModeSmallFont, 43, false},
                                           ModeCase{{"43"}, 43, pc::kModeSmallFont, 43, false},
                                           ModeCase{{"43"}, 25, pc::kModeSmallFont, 25, false},
                                           ModeCase{{"text"}, 50, pc::kModeText, 25, false},
                                           ModeCase{{"/MONO"}, 50, pc::kModeMono, 25, true}));

using StartUpTest = FrameTest;

TEST_F(StartUpTest, MeasuresTheDelayScaleOnABlackScreen) {
  StartWith({});
  EXPECT_DOUBLE_EQ(DelayScale, 1.0);
  EXPECT_EQ(backend.NowMs(), 12ull * 3600 * 1000 + 1000);
  EXPECT_EQ(pc::TextAttr(), 0);
  // Blank cells alone would not prove a black screen, so the attributes of two opposite corners
  // are checked as well.
  for (int y = 1; y <= 50; ++y) EXPECT_EQ(Row(y), std::string(80, ' '));
  EXPECT_EQ(At(80, 50).attr, 0);
  EXPECT_EQ(At(1, 1).attr, 0);
}

TEST_F(StartUpTest, SetsEveryDefault) {
  StartWith({});
  const uint8_t colours[] = {14, 12, 10};
  // Each pitch is a third of the one before: 1998, 666, 222.
  const uint16_t pitches[] = {1998, 666, 222};
  for (int q = 1; q <= 3; ++q) {
    EXPECT_EQ(Worms[q].colour, colours[q - 1]);
    EXPECT_EQ(Worms[q].pitch, pitches[q - 1]);
    EXPECT_EQ(Worms[q].kind, KindHuman);
    EXPECT_TRUE(Worms[q].name.Empty());
    EXPECT_TRUE(Standings[q].name.Empty());
    EXPECT_EQ(Standings[q].total, 0);
  }
  EXPECT_EQ(NeutralColour, 11);
  EXPECT_TRUE(SoundOn);
  EXPECT_EQ(Settings.level, 10);
  EXPECT_TRUE(Settings.randomLevel);
  EXPECT_EQ(ActiveWorms, 3);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_TRUE(DayBest[i].name.Empty());
    EXPECT_EQ(DayBest[i].points, 0);
    EXPECT_EQ(DayBest[i].worm, 0);
  }
  EXPECT_EQ(KeyMap[1].code[1], 0x48);
  EXPECT_EQ(KeyMap[3].code[4], 'K');
  EXPECT_EQ(DataFile().size(), 1712u);  // the data file was made
}

// The controllers learn the worms' keys and kinds as the data file gave them.
TEST_F(StartUpTest, TellsThePlatformTheWormsSteering) {
  // Clears what an earlier test may have told, so that the checks pass only if this start-up tells
  // the steering anew.
  pc::TellSteering({});
  StartWith({});
  const pc::Steering& told = pc::CurrentSteering();
  using pc::Ext;
  const std::array<std::string, 4> worm1 = {Ext(0x48), Ext(0x4B), Ext(0x4D), Ext(0x50)};
  const std::array<std::string, 4> worm3 = {"I", "J", "L", "K"};
  EXPECT_EQ(told[0].keys, worm1);
  // The platform's list counts from 0: told[2] is worm 3, and its last key "K" is
  // KeyMap[3].code[4].
  EXPECT_EQ(told[2].keys, worm3);
  for (const pc::WormSteering& worm : told) EXPECT_TRUE(worm.human);
}

// A name is two lines of 11 characters run together, as in "Der Tod ist" and "schnell!   ".
// Trimming or closing up the blanks would shift the second line.
TEST_F(StartUpTest, LevelNamesKeepTheirBlanks) {
  StartWith({});
  const std::vector<std::string> names = {
      "Der Grund- legende.   ", "Fressen!   Fressen!   ", "Ist ja zum Auflösen!  ",
      "Geister-   fahrer (!) ", "Der Tod istschnell!   ", "Teleport   zum Beamen!",
      "Schneller..           ", "Noch       schneller..", "Das Ende   der Welt!  ",
      "Laß dich   überraschen"};
  for (int l = 1; l <= 10; ++l) {
    // Counts CP437 bytes, one per character; the UTF-8 text of a name with an umlaut is longer
    // than 22.
    EXPECT_EQ(LevelNames[l].length, 22);
    EXPECT_EQ(cp437::ToUtf8(LevelNames[l].View()), names[static_cast<std::size_t>(l - 1)]);
  }
}

TEST_F(StartUpTest, TheLogoSpellsTheNameInSmilingFaces) {
  StartWith({});
  const std::vector<std::string> top = {
      "############  ############  ##########    ##########  ",
      "        ####      ####      ####    ####  ####    ####",
  };
  for (int r = 1; r <= 20; ++r) {
    ASSERT_EQ(TitleLogo[r].length, 54);
    // The art helper below turns every byte but 0x01 into a blank, so a stray character would go
    // unseen without this check.
    for (char c : TitleLogo[r].View()) EXPECT_TRUE(c == ' ' || c == '\x01') << "row " << r;
  }
  auto art = [](int r) {
    std::string s;
    for (char c : TitleLogo[r].View()) s += c == '\x01' ? '#' : ' ';
    return s;
  };
  EXPECT_EQ(art(1), top[0]);
  EXPECT_EQ(art(3), top[1]);
  EXPECT_EQ(art(20), "############  ############    ########        ####    ");
}

TEST_F(StartUpTest, ADamagedMakerLineEndsTheProgram) {
  pc::Install(backend, {});
  MakerLine.Assign("HOLDEN*Quarzlicht-Spielwerk,ober.kamq");
  EXPECT_EQ(ExitCodeOf([] { StartUp(); }), kExitDamaged);
  EXPECT_EQ(backend.Transcript(), "ZIRBELOT ist beschädigt und wird beendet.\n\n");
  // No data file may exist yet: the check ends the program before one is made.
  EXPECT_TRUE(DataFile().empty());
  EXPECT_EQ(backend.CurrentMode(), pc::kModeHost);
}

// "?" alone would end with code 0 and the help text, so getting kExitDamaged shows which check
// comes first.
TEST_F(StartUpTest, TheMakerLineIsCheckedBeforeTheParameter) {
  pc::Install(backend, {"?"});
  MakerLine.Assign("someone else");
  EXPECT_EQ(ExitCodeOf([] { StartUp(); }), kExitDamaged);
}

}  // namespace

}  // namespace zirbelot
