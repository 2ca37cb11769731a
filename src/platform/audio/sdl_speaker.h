// The audible speaker: an SDL audio device playing the square wave of the
// changes the game makes, a fixed short latency behind the game.
#pragma once

#include "platform/machine/internals_only.h"

#include <memory>

#include "platform/audio/speaker_device.h"

namespace pc {

// The default audio device (or the one SDL's environment names), opened once;
// nullptr when there is none. Nothing is printed either way.
std::unique_ptr<SpeakerDevice> OpenSdlSpeaker();

}  // namespace pc
