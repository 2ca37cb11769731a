// The start of the whole program: the full title on short screens.
#include "frame/frame_test.h"

namespace zirbelot {

namespace {

using MainLoopStart = FrameTest;

TEST_F(MainLoopStart, OnA25RowScreenTheFullTitleWaitsForAKey) {
  EXPECT_THROW(Run({"TEXT"}), pc::ScriptExhausted);  // it waits for the key
  EXPECT_EQ(Text(13, 25, 54), "► Version 1.00 HOLDEN*Quarzlicht-Spielwerk,ober.kamp ◄");
  EXPECT_EQ(At(13, 2).ch, 0x01);  // the logo's first row
  EXPECT_EQ(At(13, 14).ch, 0x01);
}

}  // namespace

}  // namespace zirbelot
