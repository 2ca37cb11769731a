// Finding the terminal, and asking terminfo whether it can show the game.
#include "platform/terminal/terminal_device.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <string>

#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_screen.h"

namespace pc::term {
namespace {

// What the game cannot do without: move the cursor anywhere and clear the
// screen. Read from terminfo without writing anything to the terminal.
void CheckCapabilities(int fd) {
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) throw UnknownTerminal();
  const TerminalCapabilities caps = CapabilitiesOfTerminal();
  std::string lacks;
  if (caps.cup.empty()) lacks = "move the cursor";
  if (caps.clear.empty()) lacks += std::string(lacks.empty() ? "" : " or ") + "clear the screen";
  del_curterm(cur_term);
  if (!lacks.empty())
    throw TerminalUnusable("the terminal (" + TermName() + ") cannot " + lacks + ", which the game needs.");
}

}  // namespace

TerminalDevice::~TerminalDevice() {
  if (tty_ != nullptr) std::fclose(tty_);
}

void TerminalDevice::Open() {
  if (IsOpen()) return;
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    CheckCapabilities(STDOUT_FILENO);
    in_ = stdin;
    out_ = stdout;
    return;
  }
  int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw TerminalUnusable("the game needs a terminal, and it has none (no /dev/tty).");
  std::FILE* tty = fdopen(fd, "r+");
  if (tty == nullptr) {
    close(fd);
    throw TerminalUnusable("the game cannot use its terminal /dev/tty.");
  }
  try {
    CheckCapabilities(fd);
  } catch (...) {
    std::fclose(tty);
    throw;
  }
  tty_ = in_ = out_ = tty;
}

int TerminalDevice::InFd() const { return fileno(in_); }

}  // namespace pc::term
