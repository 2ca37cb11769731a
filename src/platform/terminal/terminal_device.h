// The terminal the game plays on: standard input and output when both are
// one, else the controlling terminal (/dev/tty), as pagers and pickers do, so
// that keys never come from a pipe and escape codes never go into a file.
#pragma once

#include "platform/machine/internals_only.h"

#include <cstdio>

namespace pc::term {

class TerminalDevice {
 public:
  TerminalDevice() = default;
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;
  ~TerminalDevice();

  // Finds the terminal and checks that it can show the game. Throws
  // TerminalUnusable when there is none, or when it cannot move the cursor
  // or clear the screen.
  void Open();
  bool IsOpen() const { return in_ != nullptr; }
  std::FILE* In() const { return in_; }
  std::FILE* Out() const { return out_; }
  int InFd() const;

 private:
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
  std::FILE* tty_ = nullptr;  // the controlling terminal, when opened here
};

}  // namespace pc::term
