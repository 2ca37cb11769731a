// Sweeps of the speaker: the glides of the items and the falling fanfare that
// the crashes and the surprise's sudden end share.
#pragma once

#include <cstdint>

namespace zirbelot {

// When the sound is on: `steps` tones without a pause, step i (1..steps) at
// from + i * perStep Hz for ScaledDelay(d) each, then silence. A step at 0 Hz
// or below is silent. Nothing at all, no wait either, while the sound is off.
void Glide(int steps, int32_t from, int32_t perStep, double d);

// When the sound is on: twice a cue of hz for 60 followed by ScaledDelay(20)
// of silence, then a glide of 120 steps falling by `fall` Hz a step, 3 each.
void FallingFanfare(int32_t hz, int32_t fall);

}  // namespace zirbelot
