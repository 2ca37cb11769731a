// Sweeps of the speaker.
#include "round/glide.h"

#include "state/state.h"
#include "state/timing.h"

namespace zirbelot {

void Glide(int steps, int32_t from, int32_t perStep, double d) {
  if (!SoundOn) return;
  for (int i = 1; i <= steps; ++i) {
    StartTone(from + i * perStep);
    ScaledDelay(d);
  }
  StopTone();
}

void FallingFanfare(int32_t hz, int32_t fall) {
  // Without this check the two ScaledDelay(20) pauses would still be called with the sound off.
  if (!SoundOn) return;
  for (int call = 0; call < 2; ++call) {
    SoundCue(hz, 60);
    ScaledDelay(20);
  }
  // With hz 1000 and fall 5 the tones run from 995 down to 400 Hz.
  Glide(120, hz, -fall, 3);
}

}  // namespace zirbelot
