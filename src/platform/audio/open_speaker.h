// platform/audio/      the speaker's sound device: the square wave, SDL audio.
//
// The choice of the speaker the terminal backend plays through.
#pragma once

#include "platform/machine/internals_only.h"

#include <memory>

#include "platform/audio/speaker_device.h"

namespace pc {

// The best device there is: audible when an audio device opens, silent otherwise.
std::unique_ptr<SpeakerDevice> OpenSpeakerDevice();

}  // namespace pc
