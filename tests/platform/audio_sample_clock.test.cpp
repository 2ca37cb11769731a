// Mapping audio buffers to game time: seamless buffers a fixed latency behind
// the callbacks, jitter smoothed away, a stall resynchronised.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/audio/sample_clock.h"

namespace {

constexpr int64_t kMs = 1'000'000;
// The length of one buffer, and so the ideal spacing of callbacks: 480 / 48000 s.
constexpr size_t kFrames = 480;  // 10 ms at 48 kHz

// The second argument is the latency: a callback at 1000 ms gives a buffer starting at 970 ms.
pc::SampleClock MakeClock() { return pc::SampleClock(48000, 30 * kMs, 80 * kMs); }

TEST(SampleClock, BuffersFollowEachOtherALatencyBehindTheCallbacks) {
  auto clock = MakeClock();
  EXPECT_EQ(clock.BufferStart(1000 * kMs, kFrames), 970 * kMs);
  for (int k = 1; k < 50; ++k) EXPECT_EQ(clock.BufferStart((1000 + 10 * k) * kMs, kFrames), (970 + 10 * k) * kMs);
}

TEST(SampleClock, JitteryCallbacksStillGiveSeamlessBuffers) {
  auto clock = MakeClock();
  int64_t previous = clock.BufferStart(0, kFrames);
  for (int k = 1; k < 200; ++k) {
    // k = 2, 3, 4 call back at 24, 26 and 40 ms, so the gaps swing between 14 and 2 ms while each
    // start may stray only 0.2 ms from a 10 ms step.
    const int64_t jitter = (k % 3 - 1) * 4 * kMs;  // -4, 0, +4 ms
    const int64_t start = clock.BufferStart(k * 10 * kMs + jitter, kFrames);
    EXPECT_NEAR(static_cast<double>(start - previous), 10.0 * kMs, 0.2 * kMs) << k;
    previous = start;
  }
}

TEST(SampleClock, FollowsADeviceThatRunsSlowerThanOurClock) {
  auto clock = MakeClock();
  int64_t start = 0;
  // Each callback comes 0.1 ms later than its buffer lasts. Uncorrected, that would add up to
  // about 300 ms by the last one.
  for (int64_t k = 0; k < 3000; ++k) start = clock.BufferStart(k * 10'100'000, kFrames);  // 1 % slow
  const int64_t wanted = int64_t{2999} * 10'100'000 - 30 * kMs;
  EXPECT_NEAR(static_cast<double>(start - wanted), 0.0, 5.0 * kMs);
}

TEST(SampleClock, AStallMakesTheClockJump) {
  auto clock = MakeClock();
  clock.BufferStart(0, kFrames);
  clock.BufferStart(10 * kMs, kFrames);
  // Carrying on seamlessly would give -10 ms here; the clock starts afresh at 500 - 30 ms, and the
  // next buffer follows on from there.
  EXPECT_EQ(clock.BufferStart(500 * kMs, kFrames), 470 * kMs);
  EXPECT_EQ(clock.BufferStart(510 * kMs, kFrames), 480 * kMs);
}

}  // namespace
