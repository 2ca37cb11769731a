// Writing the frames to the terminal without ever waiting on it for good. A
// terminal that takes nothing more (a hung ssh client, a frozen emulator)
// leaves the game free to answer SIGINT, SIGTERM and SIGHUP: the writes do not
// block, a wait for room also wakes up for a signal, and the rest of a frame
// is given up when one of those ends the game; the way back to the user's
// screen waits for room until the end's grace is over (kEndGrace), no longer.
#pragma once

#include "platform/machine/internals_only.h"

#include <sys/types.h>

#include <string_view>

namespace pc::term {

class TerminalOutput {
 public:
  TerminalOutput() = default;
  TerminalOutput(const TerminalOutput&) = delete;
  TerminalOutput& operator=(const TerminalOutput&) = delete;
  ~TerminalOutput();

  // Writes to the terminal that `fd` leads to, through a description of the
  // terminal of its own that does not block. Where the terminal cannot be
  // opened anew (it belongs to another user, as under su), `fd` itself is
  // switched to not block for each write: the shell shares it.
  void Open(int fd);
  // Writes `bytes` as far as the terminal takes them: all of them, unless the
  // terminal is gone, a signal that ends the game comes first, or the grace
  // of an ending game is over.
  void Write(std::string_view bytes);
  // Discards what the terminal has not read yet, so that the way back to the
  // user's screen finds room however full the terminal was.
  void DiscardUnread() const;

 private:
  // One write that does not block; its result as write() gives it.
  ssize_t WriteNow(std::string_view bytes) const;
  // Waits until the terminal takes more; false when a signal that ends the
  // game came first, or the grace after one is over.
  bool AwaitRoom() const;
  int Fd() const { return own_ >= 0 ? own_ : shared_; }

  int shared_ = -1;  // the descriptor ncurses writes to
  int own_ = -1;     // the description of our own, or -1
};

}  // namespace pc::term
