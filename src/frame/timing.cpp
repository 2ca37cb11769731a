// Scaled delays, the delay-scale measurement and the speaker cues.
#include "frame/timing.h"

#include <cmath>

#include "frame/state.h"
#include "platform/clock.h"
#include "platform/speaker.h"

// Stretches or shortens nominal waits by DelayScale, which is the inverse of the seconds that a
// nominal 1000 ms delay took. If that took 0.8 s, the scale is 1.25 and a wait of 100 becomes 125.
void ScaledDelay(double ms) {
  double product = ms * DelayScale;
  auto count = static_cast<int64_t>(std::round(product));  // half away from zero
  pc::Delay(static_cast<uint16_t>(count));
}

namespace {

double Seconds(const pc::TimeOfDay& t, bool pastMidnight) {
  int hours = pastMidnight ? 24 : t.hour;
  return hours * 3600.0 + t.minute * 60.0 + t.second + t.hundredth / 100.0;
}

}  // namespace

double MeasureDelayScale() {
  pc::TimeOfDay t1 = pc::GetTime();
  pc::Delay(1000);
  pc::TimeOfDay t2 = pc::GetTime();
  // From 23:59:59.50 to 0:00:00.50, hour 0 counts as 24 and elapsed is 1.
  bool crossed = t1.hour == 23 && t2.hour == 0;
  double elapsed = Seconds(t2, crossed) - Seconds(t1, false);
  if (elapsed <= 0) return DelayScale > 0 ? DelayScale : 1.0;
  return 1.0 / elapsed;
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
  // With sound off the cue's wait is skipped as well.
  if (!SoundOn) return;
  StartTone(hz);
  ScaledDelay(d);
  StopTone();
}
