// Keeps the messages other libraries write to stderr (audio and video
// libraries talk there when there is no device) off the terminal while the
// game runs: stderr goes to /dev/null until it is restored.
#pragma once

#include "platform/machine/internals_only.h"

namespace pc {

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

}  // namespace pc
