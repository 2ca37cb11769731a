// Tells the audio callback which stretch of game time its buffer plays. A
// buffer filled at monotonic time now shows the game as it was a fixed latency
// ago, so every change within it has already been made. Buffers follow each
// other seamlessly; the clock only leans slowly towards the callbacks' own
// timing (which jitters, and whose device clock drifts against ours), and
// jumps only after a stall.
#pragma once

#include "platform/machine/internals_only.h"

#include <cstddef>
#include <cstdint>

namespace pc {

class SampleClock {
 public:
  static constexpr int kPull = 32;  // closes 1/kPull of the gap per buffer

  // latency_ns: how far behind the game the sound runs; a gap above
  // resync_ns makes the clock jump.
  SampleClock(int sample_rate, int64_t latency_ns, int64_t resync_ns);

  // The game time of the first sample of a buffer of frames samples, for a
  // callback running at now_ns.
  int64_t BufferStart(int64_t now_ns, size_t frames);

 private:
  int sample_rate_;
  int64_t latency_ns_;
  int64_t resync_ns_;
  bool started_ = false;
  int64_t next_ns_ = 0;  // where the previous buffer ended
};

}  // namespace pc
