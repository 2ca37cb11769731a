// The mapping from audio buffers to game time.
#include "platform/audio/sample_clock.h"

namespace pc {

// Keeps buffer times continuous while easing them towards now minus the latency; the first buffer,
// or a gap beyond resync_ns_ either way, jumps there at once.
SampleClock::SampleClock(int sample_rate, int64_t latency_ns, int64_t resync_ns)
    : sample_rate_(sample_rate), latency_ns_(latency_ns), resync_ns_(resync_ns) {}

int64_t SampleClock::BufferStart(int64_t now_ns, size_t frames) {
  const int64_t wanted = now_ns - latency_ns_;
  const int64_t gap = wanted - next_ns_;
  const bool jump = !started_ || gap > resync_ns_ || gap < -resync_ns_;
  const int64_t start = jump ? wanted : next_ns_ + gap / kPull;
  started_ = true;
  // At 48000 samples a second, 480 frames add 10,000,000 ns.
  next_ns_ = start + static_cast<int64_t>(frames) * 1'000'000'000 / sample_rate_;
  return start;
}

}  // namespace pc
