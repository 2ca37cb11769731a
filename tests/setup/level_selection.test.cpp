// The level selection: the keys, the wrap of the highlight, the boxes, the
// random level and the waiting animation.
#include "setup/level_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/random.h"
#include "setup_test.h"

namespace zirbelot {

namespace {

using pc::Ext;

// Plays key scripts through the level selection and checks the chosen level, the way back to the
// settings and what is left on the screen. Select does the caller's part: it puts the start values
// into Settings, queues the keys, runs the selection and stores the returned level. The later
// tests look at the random draw over many runs and at the animation, which moves while no key is
// waiting and is watched through the backend's wait callback. Rows are counted back from
// ScreenRows because the picture hangs from the bottom.
class LevelSelectionTest : public SetupTest {
 protected:
  void SetUp() override {
    SetupTest::SetUp();
    Prepare(25);
    // A name is 22 characters shown as two lines of 11, so the blanks inside it set the line
    // break: "Geister-   " and "fahrer (!) ".
    LevelNames[3] = ShortString<22>("Ist ja zum Auflösen!  "_cp);
    LevelNames[4] = ShortString<22>("Geister-   fahrer (!) "_cp);
    LevelNames[10] = ShortString<22>("Laß dich   überraschen"_cp);
    // A fixed seed makes the drawn levels the same from run to run.
    pc::SeedRandom(7);
  }
  void Select(uint8_t level, bool random, const std::string& keys) {
    Settings.level = level;
    Settings.randomLevel = random;
    backend.Keys(keys);
    // randomLevel is not stored from the result here; the selection sets it in Settings itself,
    // which the cases check.
    const LevelChoice choice = LevelSelection(Settings.level);
    Settings.level = choice.level;
    backToSettings = choice.backToSettings;
    EXPECT_EQ(backend.KeysLeft(), 0u);
  }
  bool backToSettings = false;
};

constexpr uint8_t kDrawn = 0;  // any level 1..9, drawn at random

struct KeyCase {
  const char* what;
  uint8_t level;
  bool random;
  std::string keys;
  uint8_t expected;  // kDrawn: the random box was chosen
  bool back;
};

// Digits, Z, the blank, Enter and cursor down end the selection by themselves, so a script needs
// no Enter after them. Where the random box is chosen, the outcome is checked as a range, since
// the level is drawn.
const KeyCase kKeyCases[] = {
    {"cursor left on level 1 wraps to the random box", 1, false, Ext(0x4B) + "\r", kDrawn, false},
    {"cursor right on the random box wraps to level 1", 10, true, Ext(0x4D) + "\r", 1, false},
    {"cursor right moves on", 3, false, Ext(0x4D) + Ext(0x4D) + "\r", 5, false},
    {"cursor left moves back", 3, false, Ext(0x4B) + "\r", 2, false},
    {"Home goes to level 1", 7, false, Ext(0x47) + "\r", 1, false},
    {"End goes to the random box", 2, false, Ext(0x4F) + "\r", kDrawn, false},
    {"a digit chooses and starts at once", 2, false, "5", 5, false},
    {"9 chooses level 9", 2, false, "9", 9, false},
    {"0 chooses the random box", 2, false, "0", kDrawn, false},
    {"Z chooses the random box", 2, false, "Z", kDrawn, false},
    {"z chooses the random box", 2, false, "z", kDrawn, false},
    {"the blank starts the highlighted level", 4, false, " ", 4, false},
    {"cursor down starts the highlighted level", 4, false, Ext(0x50), 4, false},
    {"Enter starts the highlighted level", 4, false, "\r", 4, false},
    {"Escape goes back with the level kept", 6, false, "\x1B", 6, true},
    {"cursor up goes back with the level kept", 6, false, Ext(0x48), 6, true},
    {"Escape on the random box draws the level all the same", 10, true, "\x1B", kDrawn, true},
    {"other keys are ignored", 3, false, "aY\t" + Ext(0x49) + Ext(0x3B) + Ext(0x3F) + "\r", 3, false},
    {"a drawn level starts on the random box again", 3, true, "\r", kDrawn, false},
    {"a chosen level starts on that level", 3, false, Ext(0x4D) + "\r", 4, false},
};

TEST_F(LevelSelectionTest, KeysMoveTheHighlightStartTheRoundOrGoBack) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.what);
    Select(c.level, c.random, c.keys);
    EXPECT_EQ(backToSettings, c.back);
    EXPECT_EQ(Settings.randomLevel, c.expected == kDrawn);
    if (c.expected == kDrawn) {
      EXPECT_GE(Settings.level, 1);
      EXPECT_LE(Settings.level, 9);
    } else {
      EXPECT_EQ(Settings.level, c.expected);
    }
  }
}

TEST_F(LevelSelectionTest, DrawsTheBoxesTheHighlightAndTheLevelName) {
  Select(3, false, Ext(0x4D) + "\r");  // from 3 to 4
  const int numbers = ScreenRows - 5, underlines = ScreenRows - 4;
  EXPECT_EQ(At(1, ScreenRows - 17).attr, 0x77);
  EXPECT_EQ(At(80, ScreenRows).attr, 0x77);
  EXPECT_EQ(At(1, ScreenRows - 18).attr, 0x07);  // the title's rows stay
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    const uint8_t fill = k == 4 ? 0x30 : 0x10;
    // Box k spans columns 7k-2 to 7k+2, for level 4 columns 26 to 30, with the shadow in the next
    // one. Just the background half of the attribute is compared here.
    EXPECT_EQ(At(7 * k - 2, ScreenRows - 6).attr >> 4, fill >> 4);
    EXPECT_EQ(At(7 * k + 2, ScreenRows - 3).attr >> 4, fill >> 4);
    EXPECT_EQ(At(7 * k + 3, ScreenRows - 6).ch, 0xDC);
    EXPECT_EQ(At(7 * k + 1, numbers).ch, '0' + k);
    EXPECT_EQ(At(7 * k + 1, numbers).attr, fill | 0x0F);
    EXPECT_EQ(Text(7 * k, underlines, 2), k == 4 ? "──" : "  ");
  }
  EXPECT_EQ(At(7 * 4, underlines).attr, 0x3F);
  EXPECT_EQ(At(68, ScreenRows - 6).attr, 0x11);
  EXPECT_EQ(At(75, ScreenRows - 3).attr, 0x11);
  EXPECT_EQ(At(76, ScreenRows - 3).ch, 0xDB);
  EXPECT_EQ(Text(71, numbers, 4), "?¿?¿");
  EXPECT_EQ(Text(70, underlines, 5), "     ");
  // The level-name box and the sound box.
  EXPECT_EQ(At(61, ScreenRows - 11).attr, 0x11);
  EXPECT_EQ(Text(63, ScreenRows - 10, 11), "Geister-   ");
  EXPECT_EQ(Text(63, ScreenRows - 9, 11), "fahrer (!) ");
  EXPECT_EQ(At(63, ScreenRows - 9).attr, 0x1F);
  EXPECT_EQ(Text(63, ScreenRows - 15, 8), "Sound: ♫");
  EXPECT_EQ(At(63, ScreenRows - 15).attr, 0x1B);
  EXPECT_EQ(Text(63, ScreenRows - 14, 11), "───────────");
}

TEST_F(LevelSelectionTest, ADigitHighlightsItsBoxButLeavesTheLevelName) {
  Select(3, false, "z");
  EXPECT_EQ(At(68, ScreenRows - 6).attr >> 4, 3);
  EXPECT_EQ(Text(70, ScreenRows - 4, 5), "─────");
  EXPECT_EQ(At(71, ScreenRows - 5).attr, 0x3F);
  EXPECT_EQ(At(22, ScreenRows - 5).attr, 0x1F);  // level 3 no longer highlighted
  // z starts at once, so the name box still shows level 3, where the selection began.
  EXPECT_EQ(Text(63, ScreenRows - 10, 11), "Ist ja zum ");

  Select(10, true, "\r");
  // Starting on the random box shows entry 10 of the names, although the drawn level lies between
  // 1 and 9.
  EXPECT_EQ(Text(63, ScreenRows - 10, 11), "Laß dich   ");
  EXPECT_EQ(Text(63, ScreenRows - 9, 11), "überraschen");
}

TEST_F(LevelSelectionTest, F2SwitchesTheSoundAndRedrawsTheMarkWithoutEndingTheSelection) {
  Select(3, false, Ext(0x3C) + Ext(0x4D) + "\r");
  EXPECT_FALSE(SoundOn);
  EXPECT_EQ(At(70, ScreenRows - 15).ch, '/');
  EXPECT_EQ(At(70, ScreenRows - 15).attr, 0x1F);
  EXPECT_EQ(Settings.level, 4);
}

TEST_F(LevelSelectionTest, TheRandomBoxFavoursLevels1To6) {
  constexpr int kDraws = 20000;
  std::array<int, 10> count{};
  for (int i = 0; i < kDraws; ++i) {
    Select(10, true, "\r");
    ++count[Settings.level];
  }
  const double expected[10] = {0, 0.120, 0.120, 0.120, 0.120, 0.120, 0.120, 0.104, 0.092, 0.083};
  // The tolerance of 0.005 is 100 draws out of 20000, less than half the gap between levels 6 and
  // 7.
  for (int k = 1; k <= 9; ++k) EXPECT_NEAR(count[k] / double(kDraws), expected[k], 0.005) << k;
}

TEST_F(LevelSelectionTest, AWaitingKeyCostsNoAnimationStep) {
  const uint64_t start = backend.NowMs();
  Select(3, false, "\r");
  EXPECT_EQ(backend.NowMs(), start);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Row(ScreenRows - 17 + 2 * i).find("☺"), std::string::npos);
}

// The heads in their rows, seen at every wait of a long animation.
TEST_F(LevelSelectionTest, TheHeadsRunBetweenColumns5And58InTheirRowsAndColours) {
  Worms[3].kind = KindNone;  // a switched-off worm's head runs too
  const uint8_t colours[] = {14, 12, 10, 11};
  std::array<int, 4> lowest{80, 80, 80, 80}, highest{0, 0, 0, 0};
  int strays = 0;
  // Runs at each wait and looks for character 01h in the four head rows. A head outside columns 5
  // to 58, or not in its row's colour on blue, such as 0x1E in the first row, counts as a stray.
  backend.OnWait([&] {
    for (int i = 1; i <= 4; ++i) {
      const int y = ScreenRows - 17 + 2 * i;
      for (int x = 1; x <= 80; ++x) {
        if (At(x, y).ch != 0x01) continue;
        if (x < 5 || x > 58 || At(x, y).attr != (0x10 | colours[i - 1])) ++strays;
        lowest[i - 1] = std::min(lowest[i - 1], x);
        highest[i - 1] = std::max(highest[i - 1], x);
      }
    }
  });
  const uint64_t start = backend.NowMs();
  // The key is due after 200 seconds, which at 40 ms a step gives 5000 steps, enough for the heads
  // to reach both ends.
  backend.KeysAt(start + 200000, "\r");
  Select(3, false, "");
  // The callback holds references to local variables, so it is removed before they go out of
  // scope.
  backend.OnWait({});
  EXPECT_EQ(strays, 0);
  // A head that reaches column 5 or 58 turns and wipes its row at once, so
  // it is seen from 6 to 57; the ends themselves are part of its track.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lowest[i], 6) << i;
    EXPECT_EQ(highest[i], 57) << i;
  }
  for (int i = 1; i <= 4; ++i) {
    const int y = ScreenRows - 17 + 2 * i;
    EXPECT_EQ(At(5, y).attr >> 4, 1);
    EXPECT_EQ(At(58, y).attr >> 4, 1);
    EXPECT_EQ(At(4, y).attr, 0x77);
    EXPECT_EQ(At(59, y).attr, 0x77);
    EXPECT_EQ(At(60, y).attr, 0x77);
  }
  EXPECT_EQ(Text(63, ScreenRows - 15, 8), "Sound: ♫");
  EXPECT_EQ(Text(63, ScreenRows - 10, 11), "Ist ja zum ");
  // One step every four delays of 10 ms, up to the key.
  EXPECT_EQ(backend.NowMs(), start + 200000);
}

}  // namespace

}  // namespace zirbelot
