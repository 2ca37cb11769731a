// Not built yet: a silent speaker until the audible one lands.
#include "platform/speaker_device.h"

namespace pc {
namespace {

class SilentSpeaker : public SpeakerDevice {
 public:
  void Tone(uint16_t) override {}
};

}  // namespace

std::unique_ptr<SpeakerDevice> OpenSpeakerDevice() { return std::make_unique<SilentSpeaker>(); }

}  // namespace pc
