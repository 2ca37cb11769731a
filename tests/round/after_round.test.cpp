// The prompt after a round (F2 sound, F4 trail view) and the key wait after
// the results.
#include "round/after_round.h"

#include <vector>

#include "frame/frame_test.h"
#include "platform/console.h"

namespace zirbelot {

namespace {

const std::string kF2 = pc::Ext(0x3C);
const std::string kF4 = pc::Ext(0x3E);

class AfterRound : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    UseRows(50);
    SetDefaults();
    Settings.level = 3;
    ResetRound();
    // Worm 1's head at (41, 25) with a trail cell beside it, and one trail
    // cell on the prompt's row, which F4 does not redraw.
    Worms[1].x = 41;
    Worms[1].y = 25;
    PlayField[41][25] = CellWorm;
    PlayField[40][25] = CellWorm;
    PlayField[10][49] = CellWorm;
  }
};

TEST_F(AfterRound, ThePromptStandsInACyanBarAboveTheBottomLine) {
  Later({"x"});
  EndOfRoundPrompt();
  EXPECT_EQ(Text(27, 49, 26), "  F4 / Beliebige Taste... ");
  EXPECT_EQ(At(29, 49).attr, 0x3F);  // white on cyan
  EXPECT_EQ(At(27, 49).attr, 0x33);
  EXPECT_EQ(At(53, 49).ch, 0xDC);
  EXPECT_EQ(At(28, 50).ch, 0xDF);
  EXPECT_EQ(At(40, 25), (pc::Cell{' ', 0x11}));  // the end-of-round picture: a blue trail
  EXPECT_EQ(LastKey, 'x');
  EXPECT_EQ(backend.KeysLeft(), 0u);
}

TEST_F(AfterRound, KeysPressedBeforeThePromptAreDiscarded) {
  backend.Keys(kF2);
  Later({"x"});
  EndOfRoundPrompt();
  EXPECT_TRUE(SoundOn);
  EXPECT_EQ(LastKey, 'x');
}

TEST_F(AfterRound, F2SwitchesTheSoundAndItsMarkAsOftenAsPressed) {
  std::vector<uint8_t> marks;
  backend.OnWait([&] { marks.push_back(At(78, 50).ch); });
  Later({kF2, kF2, kF2, "\r"});
  EndOfRoundPrompt();
  EXPECT_FALSE(SoundOn);
  EXPECT_EQ(At(78, 50), (pc::Cell{'/', 0x7B}));
  EXPECT_EQ(LastKey, '\r');
  EXPECT_EQ(backend.KeysLeft(), 0u);
  // The mark seen at each key read: on, off, on, off.
  std::vector<uint8_t> seen;
  for (uint8_t m : marks)
    if (seen.empty() || seen.back() != m) seen.push_back(m);
  EXPECT_EQ(seen, (std::vector<uint8_t>{0x0E, '/', 0x0E, '/'}));
}

TEST_F(AfterRound, F4AlternatesBetweenEveryTrailAndThePicture) {
  // The trail cell as seen at each key read: a blue blank, or a full block in
  // the worm's yellow (its background does not show).
  std::vector<std::string> trail;
  backend.OnWait([&] {
    const pc::Cell& c = At(40, 25);
    std::string look = c.ch == 0xDB && (c.attr & 0x0F) == 14 ? "yellow" : c == pc::Cell{' ', 0x11} ? "blue" : "other";
    if (trail.empty() || trail.back() != look) trail.push_back(look);
  });
  Later({kF4, kF4, kF4, "q"});
  EndOfRoundPrompt();
  EXPECT_EQ(trail, (std::vector<std::string>{"blue", "yellow", "blue", "yellow"}));
  EXPECT_EQ(LastKey, 'q');
  // The prompt's row is not redrawn.
  EXPECT_EQ(Text(29, 49, 23), "F4 / Beliebige Taste...");
  EXPECT_EQ(At(10, 49), (pc::Cell{' ', 0x11}));
}

TEST_F(AfterRound, AfterTheResultsF2SwitchesTheSoundWithoutATrace) {
  std::vector<pc::Cell> before;
  for (int y = 1; y <= 50; ++y)
    for (int x = 1; x <= 80; ++x) before.push_back(At(x, y));
  backend.Keys(kF2 + kF2 + kF2 + "a" + "b");
  WaitAfterResults();
  EXPECT_FALSE(SoundOn);
  EXPECT_EQ(backend.KeysLeft(), 1u);  // nothing flushed before, nothing read after
  std::vector<pc::Cell> after;
  for (int y = 1; y <= 50; ++y)
    for (int x = 1; x <= 80; ++x) after.push_back(At(x, y));
  EXPECT_EQ(after, before);
}

}  // namespace

}  // namespace zirbelot
