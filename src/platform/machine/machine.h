// platform/machine/    the platform's own state; the rule that keeps its internals in.
//
// The platform's own state: the installed backend, the screen model and the
// program's parameters. Only platform sources include this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/steering.h"
#include "platform/text_screen.h"

namespace pc {

struct Machine {
  Backend* backend = nullptr;
  TextScreen screen;
  std::vector<std::string> params;
  uint8_t pauseKey = 0;  // the key that pauses the game now, 0 for none
  Steering steering;     // the worms' kinds and keys, as the game told them
  std::optional<PadLine> padLine;  // where the pads' line shows now
};

// Inline, so that asking for it costs no call: the game asks for it at every
// character it writes.
inline Machine& TheMachine() {
  static Machine machine;
  return machine;
}
Backend& TheBackend();

// Shows the screen model before the program waits.
void PresentBeforeWait();

}  // namespace pc
