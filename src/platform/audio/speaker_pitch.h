// How the old speaker's timer turns a frequency into a tone: a 1193182 Hz clock
// divided by a 16-bit count, so only 1193182 / count can sound.
#pragma once

#include "platform/machine/internals_only.h"

#include <cstdint>

namespace pc {

inline constexpr uint32_t kTimerClockHz = 1193182;
inline constexpr double kHighestAudibleHz = 20000.0;

// The timer count for hz, or 0 when there is none: 0 Hz, and everything below
// 19 Hz, whose count would not fit into 16 bits. (The old timer would take the
// count's low 16 bits and squeal at some unrelated pitch; we keep quiet.)
uint16_t TimerDivisor(uint16_t hz);

// The frequency the speaker really sounds for hz, 0 for silence: no count, or
// a pitch above hearing.
double SpeakerFrequency(uint16_t hz);

}  // namespace pc
