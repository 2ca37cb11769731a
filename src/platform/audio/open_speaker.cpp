// The speaker the terminal backend plays through: SDL audio when a device
// opens, a silent one otherwise (servers, ssh, CI), so the game never fails
// for want of sound.
#include "platform/audio/open_speaker.h"

#include "platform/audio/sdl_speaker.h"

namespace pc {
namespace {

class SilentSpeaker final : public SpeakerDevice {
 public:
  void Tone(uint16_t) override {}
};

}  // namespace

std::unique_ptr<SpeakerDevice> OpenSpeakerDevice() {
  if (auto speaker = OpenSdlSpeaker()) return speaker;
  return std::make_unique<SilentSpeaker>();
}

}  // namespace pc
