// The descriptor ncurses writes the terminal through: a duplicate of the
// terminal's own, so that it can be cut off alone. ncurses waits for a
// terminal that takes nothing more (flow control, Ctrl-S, a reader that does
// not read) as long as it takes, and tries again after a signal; once the
// game ends on a signal and its grace is over while the terminal still has no
// room, this descriptor leads to /dev/null, and ncurses' writes return.
#pragma once

#include "platform/machine/internals_only.h"

#include <cstdio>

namespace pc::term {

class NcursesOutput {
 public:
  NcursesOutput() = default;
  NcursesOutput(const NcursesOutput&) = delete;
  NcursesOutput& operator=(const NcursesOutput&) = delete;
  ~NcursesOutput();

  // The stream for ncurses on the terminal of `fd`; nullptr when it cannot be
  // made.
  std::FILE* Open(int fd);
  // Whether the writes were cut off: ncurses could not give the terminal
  // its modes back either.
  bool Cut() const;

 private:
  std::FILE* stream_ = nullptr;
};

}  // namespace pc::term
