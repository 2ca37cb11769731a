// The one instance of the platform's own state.
#include "platform/machine/machine.h"

namespace pc {

// Built before any code runs, so asking for it costs no check whether it is
// built yet: the game asks for it at every character it writes.
constinit Machine MachineState;

Backend& TheBackend() { return *TheMachine().backend; }

void PresentBeforeWait() { TheBackend().Present(TheMachine().screen); }

}  // namespace pc
