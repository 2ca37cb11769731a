// The sound device behind the terminal backend's speaker. The backend hands it
// every change the moment the game makes it; the device plays it, or nothing
// when there is no audio device.
#pragma once

#include <cstdint>

namespace pc {

class SpeakerDevice {
 public:
  virtual ~SpeakerDevice() = default;
  // A square wave of hz from now on; 0 = silence.
  virtual void Tone(uint16_t hz) = 0;
};

}  // namespace pc
