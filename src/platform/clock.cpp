// Delays present the screen first: the program is about to wait.
#include "platform/clock.h"

#include "platform/machine/machine.h"

namespace pc {

void Delay(uint16_t ms) {
  PresentBeforeWait();
  TheBackend().Delay(ms);
}

TimeOfDay GetTime() { return TheBackend().Now(); }

}  // namespace pc
