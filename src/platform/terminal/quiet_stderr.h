// Keeps the messages other libraries write to stderr (audio libraries talk
// there when there is no sound device) off the terminal while the game's screen
// is on it: stderr goes to /dev/null until it is restored.
#pragma once

#include "platform/internals_only.h"

namespace pc::term {

class QuietStderr {
 public:
  QuietStderr() = default;
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
  ~QuietStderr() { Restore(); }

  void Silence();
  void Restore();

 private:
  int saved_ = -1;
};

}  // namespace pc::term
