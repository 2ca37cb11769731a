// Keyboard reads; the screen is presented first, since the program may wait.
#include "platform/keyboard.h"

#include "platform/machine.h"

namespace pc {

bool KeyPressed() {
  PresentBeforeWait();
  return TheBackend().KeyWaiting();
}

uint8_t ReadKey() {
  PresentBeforeWait();
  return TheBackend().ReadKeyByte();
}

}  // namespace pc
