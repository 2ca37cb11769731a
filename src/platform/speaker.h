// The PC speaker: a tone of a frequency until it is stopped. 0 Hz is silence.
#pragma once

#include <cstdint>

namespace pc {

void Sound(uint16_t hz);
void NoSound();

}  // namespace pc
