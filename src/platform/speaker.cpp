// Speaker changes go straight to the backend, which stamps them.
#include "platform/speaker.h"

#include "platform/machine/machine.h"

namespace pc {

void Sound(uint16_t hz) { TheBackend().Tone(hz); }
void NoSound() { TheBackend().Tone(0); }

}  // namespace pc
