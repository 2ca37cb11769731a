// Keyboard reads; the screen is presented first, since the program may wait.
#include "platform/keyboard.h"

#include "platform/machine/machine.h"

namespace pc {

bool KeyPressed() {
  PresentBeforeWait();
  return TheBackend().KeyWaiting();
}

uint8_t ReadKey() {
  PresentBeforeWait();
  return TheBackend().ReadKeyByte();
}

PauseKey::PauseKey(uint8_t key) { TheMachine().pauseKey = key; }
PauseKey::~PauseKey() { TheMachine().pauseKey = 0; }
uint8_t CurrentPauseKey() { return TheMachine().pauseKey; }

}  // namespace pc
