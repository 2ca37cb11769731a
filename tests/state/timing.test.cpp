// Scaled delays, the delay-scale measurement and the sound cues.
#include "state/timing.h"

#include "platform/program.h"
#include "platform/scripted/scripted_backend.h"
#include "support/game_test.h"

namespace zirbelot {

namespace {

// A machine whose delay lasts only a part of what was asked for.
class FastDelay : public pc::ScriptedBackend {
 public:
  explicit FastDelay(int divisor) : divisor_(divisor) {}
  // Integer division cuts off: 1000 ms with a divisor of 4 moves the clock by 250. A divisor of 0
  // stands for a delay that lets no time pass, and is tested first to avoid dividing by zero.
  void Delay(uint16_t ms) override { ScriptedBackend::Delay(divisor_ == 0 ? 0 : static_cast<uint16_t>(ms / divisor_)); }

 private:
  int divisor_;
};

using Timing = GameTest;

TEST_F(Timing, ScaledDelayRoundsHalfAwayFromZeroAndWrapsAt16Bits) {
  struct Case {
    double scale, ms;
    uint64_t waited;
  };
  // 1.5 x 3 = 4.5 gives 5, and 2.5 x 1 gives 3 where rounding half to even would give 2. 1000 x 70
  // = 70000 exceeds 16 bits and leaves 4464.
  for (Case c : {Case{1.0, 100, 100}, Case{1.5, 3, 5}, Case{1.5, 1, 2}, Case{0.49, 1, 0}, Case{2.5, 1, 3},
                 Case{1.0, 65535, 65535}, Case{1000.0, 70, 70000 - 65536}, Case{1.25, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.scale << " x " << c.ms);
    DelayScale = c.scale;
    uint64_t before = backend.NowMs();
    ScaledDelay(c.ms);
    EXPECT_EQ(backend.NowMs() - before, c.waited);
  }
}

TEST_F(Timing, AnExactDelayGivesScaleOne) {
  uint64_t before = backend.NowMs();
  EXPECT_EQ(MeasureDelayScale(), 1.0);
  EXPECT_EQ(backend.NowMs() - before, 1000u);
}

TEST_F(Timing, AMeasurementAcrossMidnightCountsTheHourAs24) {
  // The one-second measurement ends at 00:00:00.80, so the hour falls from 23 to 0. Unless that 0
  // counts as 24, the elapsed time comes out negative.
  backend.SetClock(((23 * 60 + 59) * 60 + 59) * 1000ull + 800);  // 23:59:59.80
  EXPECT_EQ(MeasureDelayScale(), 1.0);
}

TEST_F(Timing, ADelayThatIsTooShortStretchesEveryWait) {
  // Of the 1000 ms asked for, 500 pass, so the scale is 1000 / 500 = 2.
  FastDelay half(2);
  pc::Install(half, {});
  EXPECT_EQ(MeasureDelayScale(), 2.0);
  FastDelay quarter(4);
  pc::Install(quarter, {});
  EXPECT_EQ(MeasureDelayScale(), 4.0);
}

TEST_F(Timing, AClockThatDidNotMoveKeepsTheScale) {
  FastDelay still(0);
  pc::Install(still, {});
  // With no time elapsed there is nothing to divide by. A scale of 0 then becomes 1.0, while one
  // already set, such as 1.7, stays.
  DelayScale = 0;
  EXPECT_EQ(MeasureDelayScale(), 1.0);
  DelayScale = 1.7;
  EXPECT_EQ(MeasureDelayScale(), 1.7);
}

TEST_F(Timing, SoundCuesSoundOnlyWhileTheSoundIsOn) {
  DelayScale = 2.0;
  SoundOn = true;
  uint64_t start = backend.NowMs();
  SoundCue(666, 10);
  // The cue's 10 ms go through the scale of 2.0, so the silence (tone 0) follows after 20 ms.
  EXPECT_EQ(backend.Tones(), (std::vector<pc::ToneChange>{{start, 666}, {start + 20, 0}}));

  backend.ClearTones();
  SoundOn = false;
  uint64_t before = backend.NowMs();
  SoundCue(666, 10);
  StartTone(1998);
  EXPECT_TRUE(backend.Tones().empty());
  EXPECT_EQ(backend.NowMs(), before);  // no wait either
}

TEST_F(Timing, AToneOfZeroOrLessIsSilence) {
  SoundOn = true;
  StartTone(440);
  StartTone(0);
  EXPECT_EQ(backend.CurrentTone(), 0);
  StartTone(-5);
  EXPECT_EQ(backend.CurrentTone(), 0);
}

}  // namespace

}  // namespace zirbelot
