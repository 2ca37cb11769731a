// The round: settling the scores, the moves of a tick, and one whole round
// from the countdown to the final scores.
#include "round/round_loop.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data_file/score_record.h"
#include "frame/start_up.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "round/level.h"
#include "support/game_test.h"

namespace zirbelot {

namespace {

using Kinds = std::array<uint8_t, 3>;
using Scores = std::array<uint16_t, 3>;
using Flags = std::array<uint8_t, 4>;

constexpr uint8_t H = KindHuman, C = KindComputer, N = KindNone;

class RoundTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseRows(25);
    SetDefaults();
    FreshScoreRecord();
  }

  // The kinds array counts from 0 and the worms from 1, hence the shift. ResetRound comes last,
  // once level and kinds are in place.
  void Prepare(uint8_t level, Kinds kinds) {
    Settings.level = level;
    for (int q = 1; q <= 3; ++q) Worms[q].kind = kinds[q - 1];
    ResetRound();
  }

  Scores ScoresNow() const { return {Worms[1].score, Worms[2].score, Worms[3].score}; }
  // Entry 0 stands for an end without a crash, as after a sudden end, and entries 1 to 3 for the
  // crash of that worm. Esc sets all four.
  Flags FlagsNow() const { return {RoundFlags[0], RoundFlags[1], RoundFlags[2], RoundFlags[3]}; }
};

struct SettleCase {
  std::string label;
  uint8_t level;
  Kinds kinds;
  Scores before;
  Flags flags;
  bool headOn;  // worms 1 and 2 face each other on neighbouring cells
  Scores after;
  Flags flagsAfter;
};

// A crash costs 100 points, or 200 for a worm playing alone, and stops at 0. Survivors gain a
// bonus. Afterwards a worm that did not crash is raised by one for as long as its score equals a
// crashed worm's: in TiePassRepeats 360 meets 360, then 361 meets 361, and ends at 362. Two
// crashed worms may stay level.
const SettleCase kSettleCases[] = {
    {"OneCrashLevel3", 3, {H, H, H}, {0, 0, 0}, {0, 1, 0, 0}, false, {0, 290, 290}, {0, 1, 0, 0}},
    {"OneCrashLevel1", 1, {H, C, N}, {20, 0, 0}, {0, 1, 0, 0}, false, {0, 350, 1}, {0, 1, 0, 0}},
    {"HeadOnBothCrash", 3, {H, H, H}, {150, 150, 0}, {0, 0, 1, 0}, true, {50, 50, 360},
     {0, 1, 1, 0}},
    {"NoHeadOnAfterSuddenEnd", 3, {H, H, H}, {150, 150, 0}, {1, 0, 1, 0}, true, {440, 50, 290},
     {1, 0, 1, 0}},
    {"Esc", 3, {H, H, H}, {150, 50, 300}, {1, 1, 1, 1}, false, {50, 0, 200}, {1, 1, 1, 1}},
    {"EscAlone", 3, {H, N, N}, {250, 0, 0}, {1, 1, 0, 0}, false, {50, 0, 0}, {1, 1, 0, 0}},
    {"SuddenEnd", 5, {H, H, N}, {100, 200, 0}, {1, 0, 0, 0}, false, {100, 200, 0}, {1, 0, 0, 0}},
    {"AloneFrom150", 2, {N, H, N}, {0, 150, 0}, {0, 0, 1, 0}, false, {1, 0, 1}, {0, 0, 1, 0}},
    {"AloneFrom250", 2, {N, H, N}, {0, 250, 0}, {0, 0, 1, 0}, false, {0, 50, 0}, {0, 0, 1, 0}},
    {"TiePassRepeats", 3, {H, H, H}, {460, 461, 0}, {0, 1, 1, 0}, false, {360, 361, 362},
     {0, 1, 1, 0}},
    {"TieOfTwoCrashedStays", 3, {H, H, H}, {200, 200, 0}, {0, 1, 1, 0}, false, {100, 100, 360},
     {0, 1, 1, 0}},
    {"TiePassSeesSwitchedOffWorm", 3, {H, H, N}, {50, 0, 0}, {0, 1, 0, 0}, false, {0, 250, 1},
     {0, 1, 0, 0}},
    {"ScoreWraps", 3, {H, H, N}, {200, 65500, 0}, {0, 1, 0, 0}, false, {100, 214, 0}, {0, 1, 0, 0}},
};

class SettleRoundTest : public RoundTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettleRoundTest, Scores) {
  const SettleCase& c = GetParam();
  Prepare(c.level, c.kinds);
  SoundOn = false;
  // Ten columns apart, the worms cannot count as neighbours, so the head-on rule applies just to
  // the cases that move worms 1 and 2 together below.
  for (int q = 1; q <= 3; ++q) {
    Worms[q].x = static_cast<uint8_t>(10 * q);
    Worms[q].y = 5;
    Worms[q].score = c.before[q - 1];
  }
  if (c.headOn) {
    Worms[1].x = 10, Worms[1].y = 10, Worms[1].direction = DirRight;
    Worms[2].x = 11, Worms[2].y = 10, Worms[2].direction = DirLeft;
  }
  for (int i = 0; i <= 3; ++i) RoundFlags[i] = c.flags[i];
  SettleRound();
  EXPECT_EQ(ScoresNow(), c.after);
  EXPECT_EQ(FlagsNow(), c.flagsAfter);
}

INSTANTIATE_TEST_SUITE_P(Endings, SettleRoundTest, ::testing::ValuesIn(kSettleCases),
                         [](const auto& info) { return info.param.label; });

TEST_F(RoundTest, CrashSoundsOnlyForRealCrashes) {
  Prepare(3, {H, H, N});
  RoundFlags[2] = 1;
  const uint64_t start = backend.NowMs();
  SettleRound();
  const auto& tones = backend.Tones();
  // Two beeps make four changes, the falling tone has 120 steps, and one last change turns the
  // sound off.
  ASSERT_EQ(tones.size(), 4u + 120u + 1u);
  const std::vector<pc::ToneChange> calls(tones.begin(), tones.begin() + 5);
  EXPECT_EQ(calls, (std::vector<pc::ToneChange>{{start, 666},
                                                 {start + 60, 0},
                                                 {start + 80, 666},
                                                 {start + 140, 0},
                                                 {start + 160, 662}}));
  // The slide starts at 662 and falls by 4 every 3 ms, so its last step is 662 - 4 * 119 = 186. It
  // begins at 160 ms and lasts 360 ms, which puts the silence at 520 ms.
  EXPECT_EQ(tones[tones.size() - 2].hz, 186);
  EXPECT_EQ(tones.back(), (pc::ToneChange{start + 520, 0}));

  backend.ClearTones();
  Prepare(3, {H, H, N});
  // With all four flags set the round was broken off, so no crash sound may follow although each
  // worm's own flag is set.
  RoundFlags.Fill(1);  // Esc
  SettleRound();
  EXPECT_TRUE(backend.Tones().empty());

  Prepare(3, {H, H, N});
  RoundFlags[1] = 1;
  SoundOn = false;
  const uint64_t silentStart = backend.NowMs();
  SettleRound();
  EXPECT_TRUE(backend.Tones().empty());
  EXPECT_EQ(backend.NowMs(), silentStart) << "no sound, no wait";
}

// Level 1 holds nothing but the worms, so the moves are all that happens.
class TickTest : public RoundTest {
 protected:
  // Call this after BuildLevel. The old head cell is emptied first, since the worm would otherwise
  // leave an obstacle at its starting place.
  void Place(int q, int x, int y, uint8_t direction) {
    WormRecord& worm = Worms[q];
    PlayField[worm.x][worm.y] = CellEmpty;
    worm.x = static_cast<uint8_t>(x);
    worm.y = static_cast<uint8_t>(y);
    worm.direction = direction;
    PlayField[x][y] = WormCell(q);
  }
};

TEST_F(TickTest, TwoWormsForOneCell) {
  struct Case {
    std::string label;
    int x2, y2;
    uint8_t direction2;
    Flags flags;
    Scores scores;
  };
  // Both worms want (31, 10) in the first tick. Worm 1 moves first and gets it. A crashed worm
  // keeps its old position, so in the second case worm 2 still faces worm 1 from (32, 10) when the
  // round is settled, and that makes worm 1 crash too.
  const Case cases[] = {
      {"RightAngleLowerNumberWins", 31, 11, DirUp, {0, 0, 1, 0}, {350, 0, 1}},
      {"HeadOnBothCrash", 32, 10, DirLeft, {0, 1, 1, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    Prepare(1, {H, H, N});
    BuildLevel(1);
    Place(1, 30, 10, DirRight);
    Place(2, c.x2, c.y2, c.direction2);
    PlayRound();
    EXPECT_EQ(FlagsNow(), c.flags) << c.label;
    EXPECT_EQ(ScoresNow(), c.scores) << c.label;
    EXPECT_EQ(Worms[1].x, 31) << c.label;
    EXPECT_EQ(PlayField[31][10], CellWorm) << c.label;
  }
}

TEST_F(TickTest, ReversingRunsIntoTheOwnTrailAndStillScoresTheTurn) {
  Prepare(1, {H, H, N});
  BuildLevel(1);
  // Countdown 2 x 253 + 5 + 240 ms, then ticks of 68 ms: down arrives in tick 2.
  backend.KeysAt(backend.NowMs() + 751 + 30, pc::Ext(0x50));
  PlayRound();
  EXPECT_EQ(FlagsNow(), (Flags{0, 1, 0, 0}));
  // Worm 1 starts on row 12, moves up to 11 in tick 1 and then turns back into its own trail on
  // row 12. The failed step does not change its position, but the new direction stays.
  EXPECT_EQ(Worms[1].y, 11);
  EXPECT_EQ(Worms[1].direction, DirDown);
  EXPECT_EQ(Text(20, 1, 4), "0002") << "turn points on level 1, shown before settling";
  EXPECT_EQ(At(25, 11).ch, ' ') << "the crashed head shows as trail";
  EXPECT_EQ(At(25, 11).attr & 0x70, 0x10);
  EXPECT_EQ(ScoresNow(), (Scores{0, 350, 1})) << "the tie pass sees the switched-off worm";
}

// A backend whose player looks away presses the pause key: the space bar from
// the countdown to the last tick; not while the keys are flushed before it,
// nor while the crash sounds after it.
TEST_F(TickTest, TheSpaceBarPausesTheRoundFromTheCountdownToTheLastTick) {
  Prepare(1, {C, N, N});
  BuildLevel(1);
  Place(1, 4, 10, DirLeft);
  std::string pauseKeys;  // at each wait: '-' for none, else the key
  // The callback runs at each wait of the backend and adds one character, so the string is a
  // timeline of the pause key through the whole round.
  backend.OnWait([&] { pauseKeys += pc::CurrentPauseKey() == 0 ? '-' : static_cast<char>(pc::CurrentPauseKey()); });
  PlayRound();
  EXPECT_EQ(pc::CurrentPauseKey(), 0);
  const std::size_t first = pauseKeys.find(' '), last = pauseKeys.rfind(' ');
  // Exactly one wait comes before the space bar is offered. The next two checks demand one
  // unbroken run of spaces with nothing but dashes after it.
  ASSERT_EQ(first, 1u) << pauseKeys;
  EXPECT_EQ(pauseKeys.substr(first, last - first + 1), std::string(last - first + 1, ' ')) << pauseKeys;
  EXPECT_EQ(pauseKeys.substr(last + 1), std::string(pauseKeys.size() - last - 1, '-')) << pauseKeys;
  EXPECT_GT(pauseKeys.size(), last + 1) << "the crash sounds wait too";
}

// A gate that finds no free cell may leave a head on the outermost frame; the
// next step outwards, and the computer's look outwards, meet a wall there.
TEST_F(TickTest, AHeadOnTheOutermostFrameCrashesInsteadOfLeavingTheField) {
  Prepare(1, {C, N, N});
  BuildLevel(1);
  Place(1, 1, 10, DirLeft);
  PlayRound();
  EXPECT_EQ(FlagsNow(), (Flags{0, 1, 0, 0}));
  // A step to the left would lead to column 0, outside the field. The head has to stay in column
  // 1.
  EXPECT_EQ(Worms[1].x, 1);
}

TEST_F(TickTest, SharedTimePointsAfterFortyOneSteps) {
  UseRows(50);
  Prepare(2, {H, C, H});
  BuildLevel(2);
  // Eating a number would add to the scores, and the check expects nothing but the shared points.
  for (int x = 3; x <= 78; ++x)  // no numbers in the way
    for (int y = 3; y <= 48; ++y)
      if (PlayField[x][y] <= CellHeart) PlayField[x][y] = CellEmpty;
  Worms[2].kind = KindHuman;  // the points do not care who steers
  PlayRound();
  // Up from row 25 to row 3, and the crash in tick 23: 69 steps give one round of points.
  EXPECT_EQ(Text(20, 1, 4), "0001");
  EXPECT_EQ(Text(47, 1, 4), "0001");
  EXPECT_EQ(Text(75, 1, 4), "0001");
  EXPECT_EQ(FlagsNow(), (Flags{0, 1, 1, 1}));
  EXPECT_EQ(ScoresNow(), (Scores{0, 0, 0}));
}

TEST_F(TickTest, WholeRound) {
  Prepare(1, {H, H, N});
  Worms[1].name.Assign("ANNA");
  Worms[2].name.Assign("BERND");
  BuildLevel(1);
  backend.Keys("xx");  // dropped by the countdown
  const uint64_t start = backend.NowMs();
  backend.KeysAt(start + 751 + 2 * 68 + 30, "f");  // worm 2 turns right in tick 4
  std::vector<std::string> countdown;
  backend.OnWait([&] {
    // A text is stored just when it differs from the one before. Entry 0 is whatever stood there
    // at the first wait, so the checks begin with entry 1.
    std::string text = Text(32, 24, 17);
    if (countdown.empty() || countdown.back() != text) countdown.push_back(text);
  });
  PlayRound();
  backend.OnWait({});

  ASSERT_GE(countdown.size(), 4u);
  EXPECT_EQ(countdown[1], "Auf die Plätze...");
  EXPECT_EQ(countdown[2], "    Fertig...    ");
  EXPECT_EQ(countdown[3], "      LOS!!      ");
  // The beep comes after two waits of 253 ms and lasts 5 ms. Another 240 ms complete the 751 ms
  // before the first tick.
  EXPECT_EQ(backend.Tones()[0], (pc::ToneChange{start + 506, 30}));
  EXPECT_EQ(backend.Tones()[1], (pc::ToneChange{start + 511, 0}));
  EXPECT_EQ(At(40, 24).attr, 0x7F) << "the frame row under the box is back";
  EXPECT_EQ(At(40, 25).attr, 0x7F);

  EXPECT_EQ(FlagsNow(), (Flags{0, 1, 0, 0}));
  EXPECT_EQ(Worms[1].x, 25);
  EXPECT_EQ(Worms[1].y, 3);
  // Three ticks upwards bring worm 2 from row 12 to row 9, and ticks 4 to 10 take it seven columns
  // right, from 55 to 62. Worm 1 crashes in tick 10, yet worm 2 still makes its move in that tick.
  EXPECT_EQ(Worms[2].x, 62);
  EXPECT_EQ(Worms[2].y, 9);
  EXPECT_EQ(At(62, 9).ch, 0x01);
  EXPECT_EQ(At(62, 9).attr, 0x1C);
  for (int y = 10; y <= 12; ++y) EXPECT_EQ(PlayField[55][y], WormCell(2));
  EXPECT_EQ(Text(75, 1, 4), "0002");
  // Worm 2 has 2 points for its turn plus 350 for surviving on level 1. Worm 3 is switched off but
  // gets 1, because its 0 equals the crashed worm's score.
  EXPECT_EQ(ScoresNow(), (Scores{0, 352, 1}));
  EXPECT_EQ(backend.NowMs(), start + 751 + 10 * 68 + 520) << "ticks, then one crash sound";
}

}  // namespace

}  // namespace zirbelot
