// The choice of the speaker the terminal backend plays through.
#pragma once

#ifndef ZIRBELOT_PLATFORM_INTERNALS
#error "the terminal and audio internals belong to the platform layer; use platform/backend.h"
#endif

#include <memory>

#include "platform/speaker_device.h"

namespace pc {

// The best device there is: audible when an audio device opens, silent otherwise.
std::unique_ptr<SpeakerDevice> OpenSpeakerDevice();

}  // namespace pc
