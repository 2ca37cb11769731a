// The speaker of the page: the game's tone changes stamped on the page's
// clock and rendered by the square-wave renderer, sample for sample as on the
// desktop, into the buffers Web Audio asks for. Silent until the page starts
// its audio (browsers allow sound only after a key). The page lets its audio
// sleep while the speaker is idle.
#pragma once

#include "platform/machine/internals_only.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/sample_clock.h"
#include "platform/audio/square_wave_renderer.h"

namespace pc::web {

class WebSpeaker {
 public:
  // The page's audio runs at sample_rate from now on.
  void Start(int sample_rate);
  // A square wave of hz from at_ns on; dropped while the audio is not started.
  void Tone(int64_t at_ns, uint16_t hz);
  // Silent, with no change to come (also before the audio is started).
  bool Idle() const { return !voice_ || voice_->renderer.Idle(); }
  // The next buffer of frames samples, for a callback running at now_ns.
  const int16_t* Fill(int64_t now_ns, size_t frames);

 private:
  struct Voice {
    explicit Voice(int sample_rate);
    SquareWaveRenderer renderer;
    SampleClock clock;
  };
  std::unique_ptr<Voice> voice_;
  std::vector<int16_t> buffer_;
};

}  // namespace pc::web
