// The screen primitives: keys, the sound switch, Pad4 and the shadowed box.
#include "screen/primitives.h"

#include <string>
#include <vector>

#include "platform/console.h"
#include "support/game_test.h"

namespace zirbelot {

namespace {

// Exercises the small screen helpers against a simulated 50-row screen: number padding, key
// reading and flushing, the sound switch with its mark, and the shadowed box. The drawing tests
// set the text colours first, since the helpers keep part of them, and compare cells and colours
// afterwards. SoundOn is shared state, so SetUp puts the defaults back before each test.
class Primitives : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseRows(50);
    SetDefaults();
  }

  // Every cell of the screen, to see what an operation changed.
  std::vector<pc::Cell> Cells() const {
    std::vector<pc::Cell> cells;
    for (int y = 1; y <= 50; ++y)
      for (int x = 1; x <= 80; ++x) cells.push_back(At(x, y));
    return cells;
  }

  // ClrScr fills with the current colours, so the attribute must be set first.
  void LightGreyScreen() {
    pc::SetTextAttr(0x77);
    pc::ClrScr();
  }
};

TEST_F(Primitives, Pad4PutsZerosInFrontUpToFourDigits) {
  EXPECT_EQ(Pad4(0), "0000");
  EXPECT_EQ(Pad4(7), "0007");
  EXPECT_EQ(Pad4(99), "0099");
  EXPECT_EQ(Pad4(1234), "1234");
  EXPECT_EQ(Pad4(10000), "10000");
  EXPECT_EQ(Pad4(65535), "65535");
}

TEST_F(Primitives, ReadKeyPairGivesPlainAndExtendedKeys) {
  backend.Keys("a" + pc::Ext(0x3C) + "\x1b");
  Key k = ReadKeyPair();
  EXPECT_EQ(k.code, 'a');
  EXPECT_FALSE(k.extended);
  k = ReadKeyPair();
  EXPECT_EQ(k.code, 0x3C);
  EXPECT_TRUE(k.extended);
  k = ReadKeyPair();
  EXPECT_EQ(k.code, 0x1B);
  EXPECT_FALSE(k.extended);
}

TEST_F(Primitives, FlushKeysDiscardsWhatIsWaitingAndKeepsTheLastInLastKey) {
  backend.Keys("ab" + pc::Ext(0x48));
  backend.KeysAt(backend.NowMs() + 10, "z");  // not pressed yet
  FlushKeys();
  // An extended key leaves its scan code here, 48h for the cursor up that came last.
  EXPECT_EQ(LastKey, 0x48);
  // The z is due 10 ms later, so the flush must leave it in the queue.
  EXPECT_EQ(backend.KeysLeft(), 1u);
  LastKey = 7;
  FlushKeys();  // nothing waiting: LastKey stays
  EXPECT_EQ(LastKey, 7);
}

TEST_F(Primitives, ToggleSoundOnTheRoundsBottomLine) {
  pc::GotoXY(10, 5);
  ToggleSound(true, false);
  EXPECT_FALSE(SoundOn);
  EXPECT_EQ(At(78, 50), (pc::Cell{'/', 0x7B}));  // light cyan on light grey
  EXPECT_EQ(pc::WhereX(), 10);
  EXPECT_EQ(pc::WhereY(), 5);
  EXPECT_EQ(pc::TextAttr(), 0x7B);  // the colours are not undone
  ToggleSound(true, false);
  EXPECT_TRUE(SoundOn);
  EXPECT_EQ(At(78, 50), (pc::Cell{0x0E, 0x7B}));
}

TEST_F(Primitives, ToggleSoundOnTheSetupScreensKeepsTheBackground) {
  pc::SetTextAttr(0x10);
  ToggleSound(true, true);
  EXPECT_EQ(At(70, 35), (pc::Cell{'/', 0x1F}));  // white on the blue that was set
  ToggleSound(true, true);
  EXPECT_EQ(At(70, 35), (pc::Cell{0x0E, 0x1F}));
  EXPECT_TRUE(SoundOn);
}

TEST_F(Primitives, ToggleSoundWithoutTheMarkChangesNoCell) {
  std::vector<pc::Cell> before = Cells();
  ToggleSound(false, false);
  EXPECT_FALSE(SoundOn);
  ToggleSound(false, true);
  EXPECT_TRUE(SoundOn);
  EXPECT_EQ(Cells(), before);
}

TEST_F(Primitives, AHalfCellShadowOnTheLightGreyScreen) {
  LightGreyScreen();
  pc::SetTextAttr(0x0F);  // white text
  // The box paints with its own colour 3, the shadow with 8 on the surrounding 7, which gives
  // 0x78. Half blocks make it half a row deep: ▄ beside the box, ▀ below it, moved one column
  // right.
  ShadowBox({27, 20, 52, 20}, 3, 8, 7);
  for (int x = 27; x <= 52; ++x) EXPECT_EQ(At(x, 20), (pc::Cell{' ', 0x33})) << x;
  EXPECT_EQ(At(53, 20), (pc::Cell{0xDC, 0x78}));  // ▄ dark grey on light grey
  for (int x = 28; x <= 53; ++x) EXPECT_EQ(At(x, 21), (pc::Cell{0xDF, 0x78})) << x;  // ▀
  EXPECT_EQ(At(27, 21), (pc::Cell{' ', 0x77}));
  EXPECT_EQ(At(54, 20), (pc::Cell{' ', 0x77}));
  EXPECT_EQ(At(26, 20), (pc::Cell{' ', 0x77}));
  // The foreground 15 set before the call survives; just the background becomes 3.
  EXPECT_EQ(pc::TextAttr(), 0x3F);  // white on the box's cyan
}

TEST_F(Primitives, AFullCellShadowAroundARedBlock) {
  pc::SetTextAttr(0x00);
  ShadowBox({25, 8, 55, 16}, 4, 8, 8);
  for (int y = 8; y <= 16; ++y)
    for (int x = 25; x <= 55; ++x) ASSERT_EQ(At(x, y), (pc::Cell{' ', 0x44})) << x << "," << y;
  // The shadow starts one row lower than the box, so the cell beside its top row stays as it was.
  EXPECT_EQ(At(56, 8), (pc::Cell{' ', 0x07}));
  for (int y = 9; y <= 16; ++y) EXPECT_EQ(At(56, y), (pc::Cell{0xDB, 0x08})) << y;
  for (int x = 26; x <= 56; ++x) EXPECT_EQ(At(x, 17), (pc::Cell{0xDB, 0x08})) << x;
  EXPECT_EQ(At(25, 17), (pc::Cell{' ', 0x07}));
  EXPECT_EQ(pc::TextAttr(), 0x40);  // black text on red
}

TEST_F(Primitives, ShadowBoxLeavesTheWholeScreenAsTheWindow) {
  ShadowBox({10, 10, 20, 12}, 1, 8, 7);
  pc::SetTextAttr(0x07);
  pc::ClrScr();
  EXPECT_EQ(At(1, 1), (pc::Cell{' ', 0x07}));
  EXPECT_EQ(At(80, 50), (pc::Cell{' ', 0x07}));
  EXPECT_EQ(At(15, 11), (pc::Cell{' ', 0x07}));
}

}  // namespace

}  // namespace zirbelot
