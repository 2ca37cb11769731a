// The one instance of the platform's own state.
#include "platform/machine/machine.h"

namespace pc {

Machine& TheMachine() {
  static Machine machine;
  return machine;
}

Backend& TheBackend() { return *TheMachine().backend; }

void PresentBeforeWait() { TheBackend().Present(TheMachine().screen); }

}  // namespace pc
