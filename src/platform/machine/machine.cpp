// The one instance of the platform's own state.
#include "platform/machine/machine.h"

namespace pc {

Backend& TheBackend() { return *TheMachine().backend; }

void PresentBeforeWait() { TheBackend().Present(TheMachine().screen); }

}  // namespace pc
