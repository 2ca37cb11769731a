// The speaker's square wave as the renderer fills buffers: pitch quantised as
// the old timer did, tones as long as the game held them, clicks audible,
// silence silent, every step of a glide its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/speaker_pitch.h"
#include "platform/audio/square_wave_renderer.h"

namespace {

constexpr int kRate = 48000;
constexpr int64_t kMs = 1'000'000;

struct Change {
  double at_ms;
  uint16_t hz;
};

// Posts the changes, then renders total_ms of game time from 0 in buffers of
// 10 ms (as the device asks for them) and returns the samples.
std::vector<int16_t> Play(const std::vector<Change>& changes, double total_ms, int rate = kRate) {
  auto renderer = std::make_unique<pc::SquareWaveRenderer>(rate);
  for (const Change& c : changes) renderer->Post({static_cast<int64_t>(c.at_ms * kMs), c.hz});
  std::vector<int16_t> out(static_cast<size_t>(total_ms * rate / 1000));
  const size_t buffer = rate / 100;
  for (size_t at = 0; at < out.size(); at += buffer) {
    const size_t n = std::min(buffer, out.size() - at);
    renderer->Render(static_cast<int64_t>(at) * 1'000'000'000 / rate, std::span(out).subspan(at, n));
  }
  return out;
}

struct Span {
  size_t first = 0, last = 0;  // sounding samples first..last
  bool any = false;
  double Ms(int rate = kRate) const { return any ? (last - first + 1) * 1000.0 / rate : 0.0; }
};

Span Sounding(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
  Span span;
  for (size_t i = from; i < std::min(to, s.size()); ++i) {
    if (s[i] == 0) continue;
    if (!span.any) span.first = i;
    span.any = true;
    span.last = i;
  }
  return span;
}

// The frequency from the sign changes between the first and the last one.
double MeasuredHz(const std::vector<int16_t>& s, int rate = kRate) {
  std::vector<size_t> flips;
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i - 1] != 0 && s[i] != 0 && (s[i - 1] > 0) != (s[i] > 0)) flips.push_back(i);
  if (flips.size() < 3) return 0.0;
  const double seconds = static_cast<double>(flips.back() - flips.front()) / rate;
  return (flips.size() - 1) / 2.0 / seconds;
}

TEST(SpeakerPitch, FrequenciesAreQuantisedByTheTimersCount) {
  struct Case {
    uint16_t hz;
    uint16_t divisor;
    double sounds;
  };
  for (const Case& c : {Case{1000, 1193, 1193182.0 / 1193}, Case{1998, 597, 1193182.0 / 597},
                        Case{30, 39772, 1193182.0 / 39772}, Case{19, 62799, 1193182.0 / 62799},
                        Case{18, 0, 0.0}, Case{1, 0, 0.0}, Case{0, 0, 0.0},
                        Case{20000, 59, 0.0},  // 20223 Hz: above hearing
                        Case{19000, 62, 1193182.0 / 62}, Case{65535, 18, 0.0}}) {
    EXPECT_EQ(pc::TimerDivisor(c.hz), c.divisor) << c.hz;
    EXPECT_DOUBLE_EQ(pc::SpeakerFrequency(c.hz), c.sounds) << c.hz;
  }
}

TEST(SquareWave, ToneSoundsAtTheQuantisedFrequency) {
  for (uint16_t hz : {uint16_t{1000}, uint16_t{1998}}) {
    const auto s = Play({{0, hz}}, 10000);
    const double expected = pc::SpeakerFrequency(hz);
    EXPECT_NEAR(MeasuredHz(s), expected, 0.05) << hz;
    if (hz == 1998) {
      EXPECT_GT(MeasuredHz(s) - hz, 0.5);  // 1998.63 Hz, not 1998
    }
  }
}

TEST(SquareWave, ToneStartsAtTheTopOfItsCycleWithAFixedVolume) {
  const auto s = Play({{0, 1000}}, 2);
  EXPECT_EQ(s[0], pc::SquareWaveRenderer::kAmplitude);
  for (int16_t v : s) EXPECT_EQ(std::abs(v), pc::SquareWaveRenderer::kAmplitude);
}

TEST(SquareWave, TonesLastAsLongAsTheyWereHeld) {
  struct Case {
    double from_ms, to_ms;
  };
  // Within one buffer, across a buffer boundary, across several, and 1 ms.
  for (const Case& c : {Case{1.3, 9.1}, Case{5.25, 25.25}, Case{13.7, 73.7}, Case{30.4, 31.4}}) {
    const auto s = Play({{c.from_ms, 1000}, {c.to_ms, 0}}, 100);
    const Span span = Sounding(s);
    EXPECT_NEAR(span.first * 1000.0 / kRate, c.from_ms, 0.03) << c.from_ms;
    EXPECT_NEAR(span.Ms(), c.to_ms - c.from_ms, 0.05) << c.from_ms;
  }
}

TEST(SquareWave, RefusalBeepIs20MsOf1000Hz) {
  const auto s = Play({{7.9, 1000}, {27.9, 0}}, 60);
  const Span span = Sounding(s);
  EXPECT_NEAR(span.Ms(), 20.0, 1.0);
  EXPECT_NEAR(MeasuredHz(std::vector<int16_t>(s.begin() + span.first, s.begin() + span.last + 1)),
              1000.0, 30.0);
}

TEST(SquareWave, ToneStartedAndStoppedAtOnceIsAClick) {
  const auto s = Play({{4.2, 1000}, {4.2, 0}}, 20);
  const Span span = Sounding(s);
  ASSERT_TRUE(span.any);
  EXPECT_NEAR(span.Ms(), pc::SquareWaveRenderer::kClickNs / 1e6, 0.05);  // one full cycle of 1000 Hz
  int highs = 0, lows = 0;
  for (int16_t v : s) (v > 0 ? highs : v < 0 ? lows : highs) += v != 0;
  EXPECT_GT(highs, 0);
  EXPECT_GT(lows, 0);
}

TEST(SquareWave, ClicksInARowAreEachHeard) {
  // A burst of clicks at one instant, as the scattering of numbers makes them:
  // they follow each other, one click length each.
  const auto s = Play({{2, 3000}, {2, 0}, {2, 500}, {2, 0}, {2, 4100}, {2, 0}}, 20);
  EXPECT_NEAR(Sounding(s).Ms(), 3.0, 0.05);
  const size_t click = kRate / 1000;
  const size_t start = Sounding(s).first;
  std::vector<double> pitches;
  for (size_t k = 0; k < 3; ++k)
    pitches.push_back(MeasuredHz({s.begin() + start + k * click, s.begin() + start + (k + 1) * click}));
  EXPECT_NEAR(pitches[0], 3000, 400);
  EXPECT_EQ(pitches[1], 0.0);  // half a cycle of 500 Hz: one flip only
  EXPECT_NEAR(pitches[2], 4100, 600);
}

TEST(SquareWave, ChangeStampedBeforeTheBufferStillSounds) {
  // The callback came late: the whole click lies before the buffer's start.
  pc::SquareWaveRenderer renderer(kRate);
  renderer.Post({1 * kMs, 1000});
  renderer.Post({1 * kMs, 0});
  std::vector<int16_t> out(480);
  renderer.Render(50 * kMs, out);
  EXPECT_NEAR(Sounding(out).Ms(), 1.0, 0.05);
  EXPECT_EQ(Sounding(out).first, 0u);
}

TEST(SquareWave, SilentFrequenciesStaySilent) {
  for (uint16_t hz : {uint16_t{0}, uint16_t{5}, uint16_t{18}, uint16_t{20000}, uint16_t{65535}}) {
    const auto s = Play({{0, hz}, {1, hz}, {30, 0}}, 50);
    EXPECT_FALSE(Sounding(s).any) << hz;
  }
}

TEST(SquareWave, SilenceAfterAToneIsSilent) {
  const auto s = Play({{0, 1000}, {10, 0}}, 40);
  EXPECT_FALSE(Sounding(s, kRate / 100 + 1).any);
}

TEST(SquareWave, EveryStepOfAGlideSoundsAtItsOwnPitch) {
  // The crash glide of worm 1: 120 steps of 3 ms from 1989 Hz down by 9 Hz.
  // A hundred times the device's rate resolves each step's pitch to about a
  // hertz, while neighbouring steps lie 9 Hz apart.
  constexpr int kFine = kRate * 100;
  std::vector<Change> glide;
  for (int k = 1; k <= 120; ++k) glide.push_back({(k - 1) * 3.0, static_cast<uint16_t>(1998 - 9 * k)});
  glide.push_back({360, 0});
  const auto s = Play(glide, 370, kFine);

  const size_t step = kFine * 3 / 1000;
  for (int k = 1; k <= 120; ++k) {
    const auto from = s.begin() + (k - 1) * step;
    const double hz = MeasuredHz({from, from + step}, kFine);
    EXPECT_NEAR(hz, pc::SpeakerFrequency(1998 - 9 * k), 2.0) << "step " << k;
  }
  EXPECT_NEAR(Sounding(s).Ms(kFine), 360.0, 0.01);
}

TEST(SquareWave, AFullRingStillEndsInTheLastChange) {
  for (uint16_t last : {uint16_t{0}, uint16_t{1000}}) {
    pc::SquareWaveRenderer renderer(kRate);
    for (size_t i = 0; i < pc::ToneQueue::kCapacity + 100; ++i)
      renderer.Post({0, static_cast<uint16_t>(i % 2 ? 0 : 700)});
    renderer.Post({0, last});
    std::vector<int16_t> out(480);
    for (int b = 0; b < 20; ++b) renderer.Render(b * 10 * kMs, out);  // drains the ring
    EXPECT_EQ(Sounding(out).any, last != 0) << last;
  }
}

}  // namespace
