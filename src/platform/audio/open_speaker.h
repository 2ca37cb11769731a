// The choice of the speaker the terminal backend plays through.
#pragma once

#include "platform/internals_only.h"

#include <memory>

#include "platform/speaker_device.h"

namespace pc {

// The best device there is: audible when an audio device opens, silent otherwise.
std::unique_ptr<SpeakerDevice> OpenSpeakerDevice();

}  // namespace pc
