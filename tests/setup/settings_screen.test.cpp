// The settings screen: its layout on every screen height, and the standings.
#include "setup/settings_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/steering.h"
#include "setup_test.h"

namespace zirbelot {

namespace {

using pc::Ext;

// Each row triple follows rows - 21 + 5 * q: with 25 rows the panels start at 9, 14 and 19. The
// tops are written out as literals so that they also check the fixture's PanelTop, which the other
// expectations rely on.
struct Height {
  int rows;
  int panelTops[3];  // the top rows of the three panels
};

class SettingsLayout : public SetupTest, public ::testing::WithParamInterface<Height> {
 protected:
  // Runs the whole screen before each test body, so the tests look at what it left behind. Prepare
  // sets the defaults, so the names and the kind of worm 3 must be set after it.
  void SetUp() override {
    SetupTest::SetUp();
    Prepare(GetParam().rows);
    NameWorms();
    Worms[3].kind = KindComputer;
    // What the title left: red everywhere, so the cleared part shows.
    pc::TextBackground(4);
    pc::ClrScr();
    // One Enter per panel moves through the three worms and leaves the screen. The keys must be
    // queued before the call, which reads them.
    backend.Keys("\r\r\r");
    SettingsScreen();
  }
  // Counts rows up from the last one, which is Bottom(0). With 25 rows Bottom(16) is 9, the top
  // row of the first panel.
  uint8_t Bottom(int offset) const { return static_cast<uint8_t>(ScreenRows - offset); }
};

TEST_P(SettingsLayout, ClearsItsRowsAndDrawsThePanelsOfTheThreeWorms) {
  const int top = ScreenRows - 17;
  // The high half of an attribute is the background: 7 is the grey of the cleared part, 4 the red
  // from SetUp.
  EXPECT_EQ(At(1, top).attr >> 4, 7);
  EXPECT_EQ(At(60, ScreenRows).attr >> 4, 7);
  EXPECT_EQ(At(1, top - 1).attr >> 4, 4);   // the title's rows stay
  EXPECT_EQ(At(80, top).attr >> 4, 4);      // right of the boxes too
  for (int q = 1; q <= 3; ++q) {
    SCOPED_TRACE(q);
    const int r = GetParam().panelTops[q - 1];
    EXPECT_EQ(r, PanelTop(q));
    const uint8_t colour = Worms[q].colour;
    EXPECT_EQ(At(5, r).attr, 0x11);  // name box
    EXPECT_EQ(At(23, r + 3).attr >> 4, 1);
    EXPECT_EQ(At(4, r).attr >> 4, 7);
    // The shadow lies one column to the right and half a row down: a lower half block beside the
    // top row, full blocks below it, and upper half blocks under the box.
    EXPECT_EQ(At(24, r).ch, 0xDC);
    EXPECT_EQ(At(24, r + 1).ch, 0xDB);
    EXPECT_EQ(Text(6, r + 4, 19), "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀");
    EXPECT_EQ(At(6, r + 4).attr, 0x78);
    EXPECT_EQ(Text(7, r + 2, 15), "───────────────");
    EXPECT_EQ(At(7, r + 2).attr, 0x10 | colour);
    EXPECT_EQ(At(7, r + 1).attr, 0x10 | colour);
    // The half-block up-key box.
    EXPECT_EQ(Text(30, r - 1, 3), "▀▀▀");
    EXPECT_EQ(At(30, r - 1).attr, 0x17);
    // Panels are five rows apart, so row r - 1 is also row r + 4 of the panel above. There the
    // upper half of the cell holds the shadow of that panel's down key, dark grey (8) instead of
    // light grey (7). The shadow is shifted one column right, so column 30 stays 0x17 in every
    // panel.
    EXPECT_EQ(At(31, r - 1).attr, q == 1 ? 0x17 : 0x18);
    EXPECT_EQ(At(32, r - 1).attr, q == 1 ? 0x17 : 0x18);
    EXPECT_EQ(At(33, r).ch, 0xDB);
    EXPECT_EQ(At(33, r).attr, 0x18);
    EXPECT_EQ(Text(30, r + 1, 4), "▄▄▄█");
    EXPECT_EQ(At(30, r + 1).attr, 0x17);
    EXPECT_EQ(At(31, r + 1).attr, 0x18);
    // The other key boxes: left, down, right.
    EXPECT_EQ(At(26, r + 1).attr >> 4, 1);
    EXPECT_EQ(At(32, r + 3).attr >> 4, 1);
    EXPECT_EQ(At(36, r + 1).attr >> 4, 1);
    EXPECT_EQ(At(37, r + 1).ch, 0xDC);
    EXPECT_EQ(At(33, r + 4).ch, 0xDF);
    EXPECT_EQ(At(31, r).attr, 0x10 | colour);
  }
  EXPECT_EQ(Text(7, PanelTop(1) + 1, 15), "Anna           ");
  EXPECT_EQ(Text(7, PanelTop(3) + 1, 15), "►  COMPUTER   ◄");
  const int r1 = PanelTop(1), r2 = PanelTop(2);
  // The fresh key map stores the directions as up, left, right, down; worm 1 has the extended
  // arrow codes, worm 2 the letters E, S, F, D.
  EXPECT_EQ(Text(30, r1, 3), " ↑ ");
  EXPECT_EQ(Text(26, r1 + 2, 3), " ← ");
  EXPECT_EQ(Text(34, r1 + 2, 3), " → ");
  EXPECT_EQ(Text(30, r1 + 3, 3), " ↓ ");
  EXPECT_EQ(Text(30, r2, 3), " E ");
  EXPECT_EQ(Text(26, r2 + 2, 3), " S ");
  EXPECT_EQ(Text(34, r2 + 2, 3), " F ");
  EXPECT_EQ(Text(30, r2 + 3, 3), " D ");
}

TEST_P(SettingsLayout, DrawsTheSoundBoxTheEmptyBoxesAndTheCommandBox) {
  EXPECT_EQ(At(61, Bottom(16)).attr, 0x11);
  EXPECT_EQ(Text(63, Bottom(15), 8), "Sound: ♫");
  EXPECT_EQ(At(63, Bottom(15)).attr, 0x1B);
  EXPECT_EQ(At(70, Bottom(15)).attr, 0x1F);
  EXPECT_EQ(Text(63, Bottom(14), 12), "─────────── ");
  EXPECT_EQ(At(76, Bottom(16)).ch, 0xDC);
  // Both empty boxes are four rows high, given here by their bottom row, with the shadow in column
  // 76 and in the row below.
  for (int bottom : {8, 3}) {
    EXPECT_EQ(At(61, Bottom(bottom + 3)).attr, 0x11);
    EXPECT_EQ(At(75, Bottom(bottom)).attr, 0x11);
    EXPECT_EQ(At(76, Bottom(bottom)).ch, 0xDB);
    EXPECT_EQ(At(62, Bottom(bottom - 1)).ch, 0xDF);
  }
  EXPECT_EQ(At(39, Bottom(16)).attr >> 4, 3);
  EXPECT_EQ(At(58, Bottom(3)).attr >> 4, 3);
  EXPECT_EQ(At(59, Bottom(3)).ch, 0xDB);
  EXPECT_EQ(Text(41, Bottom(15), 14), "INFORMATIONEN:");
  EXPECT_EQ(At(41, Bottom(15)).attr, 0x3F);
  EXPECT_EQ(Text(41, Bottom(14), 17), "──────────────── ");
  EXPECT_EQ(Text(41, Bottom(7), 9), "F2 Sound ");
  EXPECT_EQ(Text(41, Bottom(6), 16), "F3 Chef  (Spiel)");
  EXPECT_EQ(Text(41, Bottom(5), 16), "[L]Pause (Spiel)");
  EXPECT_EQ(Text(41, Bottom(4), 10), "EscBeenden");
  for (int row : {7, 6, 5, 4}) {
    // The key's name takes columns 41 to 43 in white; the command starts at column 44 in black.
    EXPECT_EQ(At(43, Bottom(row)).attr, 0x3F);
    EXPECT_EQ(At(44, Bottom(row)).attr, 0x30);
  }
  // The help lines of the player setup, left by worm 3, the computer.
  EXPECT_EQ(Text(41, Bottom(13), 17), std::string(17, ' '));
  EXPECT_EQ(Text(41, Bottom(12), 15), "F5 Spieler     ");
  EXPECT_EQ(Text(41, Bottom(9), 16), "↓↑ Ab/auf       ");
}

INSTANTIATE_TEST_SUITE_P(Rows, SettingsLayout,
                         ::testing::Values(Height{25, {9, 14, 19}}, Height{43, {27, 32, 37}},
                                           Height{50, {34, 39, 44}}));

// Unlike the layout fixture, this one does not run the screen, so each test can change the state
// and queue its own keys first. The totals differ, so a reset or a mix-up shows.
class SettingsStandings : public SetupTest {
 protected:
  void SetUp() override {
    SetupTest::SetUp();
    Prepare(25);
    NameWorms();
    Standings[1].total = 0;
    Standings[2].total = -120;
    Standings[3].total = -45;
  }
  void ExpectTotals(int32_t t1, int32_t t2, int32_t t3) {
    EXPECT_EQ(Standings[1].total, t1);
    EXPECT_EQ(Standings[2].total, t2);
    EXPECT_EQ(Standings[3].total, t3);
  }
};

// The bottom row is where the backends with pads show which pad steers which
// worm, for as long as the setup runs, in the game's words.
TEST_P(SettingsLayout, AsksForThePadsLineOnTheBottomRowWhileTheSetupRuns) {
  std::vector<int> rows;
  std::string words;
  // SetUp has already used up its three Enters, so this second run needs its own.
  backend.Keys("\r\r\r");
  backend.OnWait([&] {
    const std::optional<pc::PadLine>& line = pc::CurrentPadLine();
    // A wait without a pad line is recorded as row 0, which then fails the comparison with
    // ScreenRows.
    rows.push_back(line ? line->row : 0);
    if (line) words = line->words.pad + "|" + line->words.worm + "|" + line->words.nobody;
  });
  SettingsScreen();
  EXPECT_EQ(rows, std::vector<int>(rows.size(), ScreenRows));
  // The words are filled in only during a wait that has a pad line, so this also proves that the
  // callback ran.
  EXPECT_EQ(words, "Pad|Wurm|kein Wurm");
  EXPECT_FALSE(pc::CurrentPadLine());
}

TEST_F(SettingsStandings, NoChangeKeepsTheTotalsButTheNamesFollowTheWorms) {
  Standings[1].name = Name("alt");
  backend.Keys("\r\r\r");
  SettingsScreen();
  ExpectTotals(0, -120, -45);
  EXPECT_EQ(Standings[1].name, "Anna");
  EXPECT_EQ(Standings[3].name, "Cleo");
}

TEST_F(SettingsStandings, ANameTypedBackAsItWasOrNewKeysChangeNothing) {
  // Two backspaces turn "Anna" into "An" and "na" restores it. On worm 2, F6 then takes four new
  // keys.
  backend.Keys("\x08\x08" "na\r" + Ext(0x40) + "WASD" + "\r\r");
  SettingsScreen();
  ExpectTotals(0, -120, -45);
  EXPECT_EQ(KeyMap[2].code[1], 'W');
}

TEST_F(SettingsStandings, AChangedKindResetsAllTotalsAndSwitchedOffWormsGetTheLowest) {
  // Worm 2 to the computer, worm 3 switched off.
  backend.Keys("\r" + Ext(0x3F) + "\r" + Ext(0x3F) + Ext(0x3F) + "\r");
  SettingsScreen();
  // Worm 2 loses its -120 although only kinds were changed. The value for worm 3 is one above the
  // smallest int32_t.
  ExpectTotals(0, 0, -2147483647);
  EXPECT_EQ(Standings[1].name, "Anna");
  EXPECT_EQ(Standings[2].name, "COMPUTER");
  EXPECT_EQ(Standings[3].name, "");
}

TEST_F(SettingsStandings, SoundOffShowsTheSlashAndF2RedrawsTheMark) {
  SoundOn = false;
  // The slash is there only until F2 is handled, so the callback checks it at the first wait and
  // then replaces itself with an empty one. With 25 rows, row 10 is Bottom(15), the sound line.
  backend.OnWait([this] { EXPECT_EQ(At(70, 10).ch, '/'); backend.OnWait({}); });
  backend.Keys(Ext(0x3C) + "\r\r\r");
  SettingsScreen();
  EXPECT_TRUE(SoundOn);
  // 0x0E is the code page 437 character for the double note.
  EXPECT_EQ(At(70, 10).ch, 0x0E);
}

}  // namespace

}  // namespace zirbelot
