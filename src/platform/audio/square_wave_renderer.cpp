// Rendering of the speaker's square wave from stamped changes.
#include "platform/audio/square_wave_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/speaker_pitch.h"

namespace pc {
namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;

// The phase advance per sample for hz: 2^32 is one full cycle. 0 = silence,
// also for pitches the sample rate cannot carry.
uint32_t PhaseStep(uint16_t hz, int sample_rate) {
  const double f = SpeakerFrequency(hz);
  if (f <= 0.0 || f >= sample_rate / 2.0) return 0;
  return static_cast<uint32_t>(std::llround(f / sample_rate * 4294967296.0));
}

}  // namespace

SquareWaveRenderer::SquareWaveRenderer(int sample_rate) : sample_rate_(sample_rate) {}

void SquareWaveRenderer::Post(const StampedTone& change) {
  latest_hz_.store(change.hz, std::memory_order_relaxed);
  if (!queue_.Push(change)) overflowed_.store(true, std::memory_order_release);
}

void SquareWaveRenderer::Render(int64_t start_ns, std::span<int16_t> out) {
  size_t done = 0;
  while (done < out.size()) {
    size_t until = out.size();
    if (TakeNext(TimeOfSample(start_ns, done))) {
      until = SampleIndex(next_at_ns_, start_ns, out.size());
      if (until <= done) {
        Apply(next_.hz);
        last_at_ns_ = next_at_ns_;
        has_next_ = false;
        continue;
      }
    }
    Fill(out.subspan(done, until - done));
    done = until;
  }
}

// Makes next_ the oldest change not yet applied; false when there is none.
// After a full ring, the last change made is applied at once.
bool SquareWaveRenderer::TakeNext(int64_t position_ns) {
  if (has_next_) return true;
  if (queue_.Pop(next_)) {
    next_at_ns_ = EffectiveTime(next_, position_ns);
    has_next_ = true;
    return true;
  }
  if (overflowed_.exchange(false, std::memory_order_acquire)) {
    Apply(latest_hz_.load(std::memory_order_relaxed));
    last_at_ns_ = position_ns;
  }
  return false;
}

// A change takes effect at its stamp, but not before the tone now sounding has
// had kClickNs (so a tone started and stopped at once is a click), postponed by
// kMostPostponedNs at most, and never before the position already filled.
int64_t SquareWaveRenderer::EffectiveTime(const StampedTone& change, int64_t position_ns) const {
  int64_t at = change.at_ns;
  if (sounding_) at = std::max(at, std::min(last_at_ns_ + kClickNs, change.at_ns + kMostPostponedNs));
  return std::max(at, position_ns);
}

// The first sample at or after at_ns in a buffer of size samples from start_ns;
// size when at_ns lies beyond the buffer.
size_t SquareWaveRenderer::SampleIndex(int64_t at_ns, int64_t start_ns, size_t size) const {
  const int64_t offset = at_ns - start_ns;
  if (offset <= 0) return 0;
  if (offset >= TimeOfSample(0, size)) return size;
  const int64_t index = (offset * sample_rate_ + kNsPerSecond - 1) / kNsPerSecond;
  return std::min(static_cast<size_t>(index), size);
}

int64_t SquareWaveRenderer::TimeOfSample(int64_t start_ns, size_t index) const {
  return start_ns + static_cast<int64_t>(index) * kNsPerSecond / sample_rate_;
}

void SquareWaveRenderer::Apply(uint16_t hz) {
  phase_step_ = PhaseStep(hz, sample_rate_);
  if (!sounding_) phase_ = 0;
  sounding_ = phase_step_ != 0;
}

void SquareWaveRenderer::Fill(std::span<int16_t> out) {
  if (!sounding_) {
    std::fill(out.begin(), out.end(), int16_t{0});
    return;
  }
  for (int16_t& sample : out) {
    sample = (phase_ & 0x80000000u) ? int16_t{-kAmplitude} : kAmplitude;
    phase_ += phase_step_;
  }
}

}  // namespace pc
