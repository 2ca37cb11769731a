// Turns the stamped speaker changes into samples of a square wave, the way the
// old speaker sounded them: each change takes effect at its stamp, a tone from
// silence starts at the top of its cycle, a change of pitch keeps the phase.
// Pure: no device, no clock of its own. The caller says which stretch of game
// time each buffer shows.
#pragma once

#include "platform/machine/internals_only.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/audio/tone_queue.h"

namespace pc {

class SquareWaveRenderer {
 public:
  static constexpr int16_t kAmplitude = 3000;        // about -21 dB: clearly heard, never harsh
  static constexpr int64_t kClickNs = 1'000'000;     // a tone sounds at least this long
  static constexpr int64_t kMostPostponedNs = 50'000'000;

  explicit SquareWaveRenderer(int sample_rate);

  // Writer side (the game thread): never blocks. Should the ring ever be full,
  // the speaker still ends up in the state of the last change.
  void Post(const StampedTone& change);

  // Reader side (the audio callback): fills out with the speaker from game
  // time start_ns on, one sample every 1/sample_rate seconds. A change stamped
  // before the part still to be filled takes effect at once, so none is lost.
  void Render(int64_t start_ns, std::span<int16_t> out);
  // Reader side: silent, with no change still to come.
  bool Idle() const { return !sounding_ && !has_next_ && queue_.Empty(); }
  // Whether a change was posted that the reader has not taken yet.
  bool Pending() const { return !queue_.Empty(); }

 private:
  bool TakeNext(int64_t position_ns);
  int64_t EffectiveTime(const StampedTone& change, int64_t position_ns) const;
  size_t SampleIndex(int64_t at_ns, int64_t start_ns, size_t size) const;
  int64_t TimeOfSample(int64_t start_ns, size_t index) const;
  void Apply(uint16_t hz);
  void Fill(std::span<int16_t> out);

  const int sample_rate_;
  ToneQueue queue_;
  std::atomic<uint16_t> latest_hz_{0};
  std::atomic<bool> overflowed_{false};

  // Reader's state.
  bool has_next_ = false;
  StampedTone next_;
  int64_t next_at_ns_ = 0;     // when next_ takes effect
  int64_t last_at_ns_ = 0;     // when the change now sounding took effect
  bool sounding_ = false;
  uint32_t phase_ = 0;         // top bit set: the lower half of the cycle
  uint32_t phase_step_ = 0;
};

}  // namespace pc
