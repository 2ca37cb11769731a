// While one of these lives, the process's standard error goes nowhere. Audio
// libraries report a missing sound device on stderr (ALSA's "ALSA lib ..."
// lines among them); nothing of that may reach the terminal behind the game.
#pragma once

namespace pc {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace pc
