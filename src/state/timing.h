// The game's timed waits and sound cues, all stretched by DelayScale so that
// the pace is the same on every machine.
#pragma once

#include <cstdint>

namespace zirbelot {

// Waits round(ms * DelayScale) milliseconds, rounded half away from zero and
// passed to the platform's delay as an unsigned 16-bit count.
void ScaledDelay(double ms);

// Reads the clock, waits 1000 ms unscaled, reads it again and returns
// 1 / elapsed seconds. A clock that did not advance keeps the current scale
// (1.0 before the first measurement).
double MeasureDelayScale();

// Starts the speaker at hz when the sound is on. A frequency of 0 or below is
// silence; higher ones are taken as the 16-bit value the speaker is given.
void StartTone(int32_t hz);
void StopTone();

// A cue of hz for d: the tone, ScaledDelay(d), silence; nothing at all (no
// wait either) while the sound is off.
void SoundCue(int32_t hz, double d);

}  // namespace zirbelot
