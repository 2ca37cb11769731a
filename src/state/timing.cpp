// Scaled delays, the delay-scale measurement and the speaker cues.
#include "state/timing.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/speaker.h"
#include "state/state.h"

namespace zirbelot {

void ScaledDelay(double ms) {
  double product = ms * DelayScale;
  auto count = static_cast<int64_t>(std::round(product));  // half away from zero
  pc::Delay(static_cast<uint16_t>(count));
}

namespace {

// The time of day in hundredths of a second, so that the difference of two
// readings is exact; past midnight the hour counts as 24.
int32_t Hundredths(const pc::TimeOfDay& t, bool pastMidnight) {
  int32_t hours = pastMidnight ? 24 : t.hour;
  return ((hours * 60 + t.minute) * 60 + t.second) * 100 + t.hundredth;
}

}  // namespace

double MeasureDelayScale() {
  pc::TimeOfDay t1 = pc::GetTime();
  pc::Delay(1000);
  pc::TimeOfDay t2 = pc::GetTime();
  bool crossed = t1.hour == 23 && t2.hour == 0;
  int32_t elapsed = Hundredths(t2, crossed) - Hundredths(t1, false);
  if (elapsed <= 0) return DelayScale > 0 ? DelayScale : 1.0;
  return 100.0 / elapsed;
}

void StartTone(int32_t hz) {
  if (!SoundOn) return;
  if (hz <= 0)
    pc::NoSound();
  else
    pc::Sound(static_cast<uint16_t>(hz));
}

void StopTone() { pc::NoSound(); }

void SoundCue(int32_t hz, double d) {
  if (!SoundOn) return;
  StartTone(hz);
  ScaledDelay(d);
  StopTone();
}

}  // namespace zirbelot
