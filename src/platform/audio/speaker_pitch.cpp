// The timer's quantisation of speaker frequencies.
#include "platform/audio/speaker_pitch.h"

namespace pc {

uint16_t TimerDivisor(uint16_t hz) {
  if (hz == 0) return 0;
  const uint32_t count = kTimerClockHz / hz;
  // The count must fit 16 bits: 18 Hz gives 66287 and is refused, 19 Hz gives 62799 and passes.
  return count > 0xFFFF ? 0 : static_cast<uint16_t>(count);
}

double SpeakerFrequency(uint16_t hz) {
  const uint16_t count = TimerDivisor(hz);
  if (count == 0) return 0.0;
  // 440 Hz has count 2711, so about 440.13 Hz.
  const double f = static_cast<double>(kTimerClockHz) / count;
  return f > kHighestAudibleHz ? 0.0 : f;
}

}  // namespace pc
