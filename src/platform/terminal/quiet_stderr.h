// Keeps the messages other libraries write to stderr (audio libraries talk
// there when there is no sound device) off the terminal while the game's screen
// is on it: stderr goes to /dev/null until it is restored.
#pragma once

#ifndef ZIRBELOT_PLATFORM_INTERNALS
#error "the terminal and audio internals belong to the platform layer; use platform/backend.h"
#endif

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
