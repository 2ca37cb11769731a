// What pads and touch share: the stick's dead zone, the seats and their
// worms, the bytes of the buttons after the game told its keys, and the
// pads' line over the settings screen.
#include "platform/controllers/pads.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/controllers/pad_line.h"
#include "platform/controllers/stick.h"
#include "platform/scripted/scripted_backend.h"
#include "platform/steering.h"

namespace {

using pc::Ext;
using pc::ctl::PadButton;
using pc::ctl::Pads;
using pc::ctl::Stick;
using pc::ctl::StickWay;

std::string TakeAll(pc::TypeAhead& keys) {
  std::string taken;
  while (keys.HasKey()) taken += static_cast<char>(keys.TakeKey());
  return taken;
}

// Worm 1 on the cursor keys, worm 2 on E S F D, worm 3 on I J L K; the kinds
// as given (true: human).
pc::Steering Told(bool h1, bool h2, bool h3) {
  pc::Steering s;
  s[0] = {h1, {Ext(0x48), Ext(0x4B), Ext(0x4D), Ext(0x50)}};
  s[1] = {h2, {"E", "S", "F", "D"}};
  s[2] = {h3, {"I", "J", "L", "K"}};
  return s;
}

class Controllers : public ::testing::Test {
 protected:
  void SetUp() override { pc::TellSteering(Told(true, true, true)); }
  void TearDown() override { pc::TellSteering({}); }
  Pads pads;
  pc::TypeAhead keys;
};

struct StickCase {
  const char* what;
  std::vector<std::pair<int, int>> positions;
  std::string pressed;  // one letter per press: U L R D
};

class StickMoves : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickMoves, PressOnceWhenLeavingTheDeadZone) {
  Stick stick;
  std::string pressed;
  for (auto [x, y] : GetParam().positions)
    if (std::optional<StickWay> way = stick.At(x, y)) pressed += "ULRD"[static_cast<int>(*way)];
  EXPECT_EQ(pressed, GetParam().pressed) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StickMoves,
    ::testing::Values(StickCase{"inside the dead zone", {{0, 0}, {15000, 0}, {0, -16000}, {-9000, 9000}}, ""},
                      StickCase{"held: one press", {{20000, 0}, {32767, 0}, {30000, 5000}, {32767, 0}}, "R"},
                      StickCase{"up is negative y", {{0, -32768}}, "U"},
                      StickCase{"back to the middle and out again", {{0, 30000}, {0, 0}, {0, 30000}}, "DD"},
                      StickCase{"trembling at the zone's edge", {{0, 17000}, {0, 15000}, {0, 17000}, {0, 14000}}, "D"},
                      StickCase{"turned to another way", {{-30000, 0}, {-23000, -23000}, {0, -30000}}, "LU"},
                      StickCase{"a diagonal past the zone picks the longer axis",
                                {{-20000, 25000}},
                                "D"}));

TEST_F(Controllers, PadsSitInTheOrderTheyCameAndAGoneOneLeavesTheOthersSeated) {
  pads.Connected(7);
  pads.Connected(3);
  pads.Connected(9);
  EXPECT_EQ(pads.Seats(), (std::vector<int>{1, 2, 3}));
  pads.Disconnected(7);
  pads.Pressed(3, PadButton::Up, keys);  // still seat 2: worm 2's up
  pads.Pressed(9, PadButton::Up, keys);  // still seat 3
  EXPECT_EQ(TakeAll(keys), "EI");
  pads.Connected(11);  // takes the seat that was freed
  pads.Pressed(11, PadButton::Left, keys);
  EXPECT_EQ(TakeAll(keys), Ext(0x4B));
  pads.Pressed(7, PadButton::A, keys);  // gone: gives nothing
  EXPECT_EQ(TakeAll(keys), "");
}

TEST_F(Controllers, ButtonsGiveTheKeysOfTheSeatsWormAndTheCommandKeys) {
  pads.Connected(1);
  pads.Connected(2);
  for (PadButton b : {PadButton::Up, PadButton::Left, PadButton::Right, PadButton::Down}) pads.Pressed(2, b, keys);
  EXPECT_EQ(TakeAll(keys), "ESFD");
  for (PadButton b : {PadButton::A, PadButton::B, PadButton::Start, PadButton::Back}) pads.Pressed(1, b, keys);
  EXPECT_EQ(TakeAll(keys), "\r\x1b " + Ext(0x3C));
  pads.StickAt(1, 0, 32767, keys);
  pads.StickAt(1, 0, 32767, keys);
  EXPECT_EQ(TakeAll(keys), Ext(0x50));
}

// Seats go to the human worms in order; a seat beyond them steers nothing
// but still has its command buttons. Keys set anew (F6) count at once.
TEST_F(Controllers, SeatsFollowTheHumanWormsAndTheirKeysAsTold) {
  pc::Steering told = Told(false, true, true);
  told[2].keys[3] = Ext(0x51);
  pc::TellSteering(told);
  for (int pad = 1; pad <= 3; ++pad) pads.Connected(pad);
  pads.Pressed(1, PadButton::Down, keys);
  pads.Pressed(2, PadButton::Down, keys);
  pads.Pressed(3, PadButton::Down, keys);
  pads.Pressed(3, PadButton::A, keys);
  EXPECT_EQ(TakeAll(keys), "D" + Ext(0x51) + "\r");
  EXPECT_EQ(pc::ctl::WormOfSeat(1), 2);
  EXPECT_EQ(pc::ctl::WormOfSeat(3), 0);
}

TEST_F(Controllers, TheLineNamesEverySeatAndItsWorm) {
  pc::TellSteering(Told(true, false, true));
  const pc::PadLineWords words{"Pad", "Wurm", "kein Wurm"};
  EXPECT_EQ(pc::ctl::PadLineText({1, 2, 3}, words), "Pad 1 \x10 Wurm 1   Pad 2 \x10 Wurm 3   Pad 3 \x10 kein Wurm");
  EXPECT_EQ(pc::ctl::PadLineText({}, words), "");
}

// The line goes over the screen while the game asks for it and a pad is
// there; the game's own screen never holds it, and the screen shown is new
// whenever the line or the game's screen changed.
TEST_F(Controllers, TheOverlayShowsTheLineOnlyWhileAskedAndAPadIsThere) {
  pc::TextScreen model;
  model.Reset(25);
  pc::ctl::PadLineOverlay overlay;
  const pc::TextScreen* shown = &overlay.Over(model, pads);
  EXPECT_EQ(*shown, model);  // no line asked, no pad
  uint64_t seen = shown->Generation();
  {
    const pc::PadLineShown line(25, {"Pad", "Wurm", "-"});
    shown = &overlay.Over(model, pads);
    EXPECT_EQ(*shown, model);  // no pad
    EXPECT_EQ(shown->Generation(), seen);
    pads.Connected(4);
    shown = &overlay.Over(model, pads);
    EXPECT_EQ(shown->RowText(25).substr(0, 20), "    Pad 1 ► Wurm 1");
    EXPECT_EQ(shown->At(5, 25).attr, 0x70);
    EXPECT_EQ(model.RowText(25).find("Pad"), std::string::npos);
    EXPECT_NE(shown->Generation(), seen);
    seen = shown->Generation();
    EXPECT_EQ(overlay.Over(model, pads).Generation(), seen);  // nothing new
    model.Write("x");
    EXPECT_NE(overlay.Over(model, pads).Generation(), seen);
    seen = overlay.Over(model, pads).Generation();
  }
  shown = &overlay.Over(model, pads);
  EXPECT_EQ(*shown, model);
  EXPECT_NE(shown->Generation(), seen);
}

}  // namespace
