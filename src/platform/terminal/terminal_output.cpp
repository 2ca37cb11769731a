// Writes that do not block, on a description of the terminal of our own or on
// the shared one switched for each write.
#include "platform/terminal/terminal_output.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/process/signals.h"
#include "platform/realtime/real_time.h"

namespace pc::term {
namespace {

// The terminal of `fd` opened anew, not to block; -1 when it cannot be.
int OpenOwnDescription(int fd) {
  char name[PATH_MAX];
  if (ttyname_r(fd, name, sizeof name) != 0) return -1;
  int own = open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (own < 0) return -1;
  struct stat a {}, b {};
  if (fstat(fd, &a) != 0 || fstat(own, &b) != 0 || a.st_rdev != b.st_rdev) {
    close(own);
    return -1;
  }
  return own;
}

}  // namespace

TerminalOutput::~TerminalOutput() {
  if (own_ >= 0) close(own_);
}

void TerminalOutput::Open(int fd) {
  if (own_ >= 0) close(own_);
  shared_ = fd;
  own_ = OpenOwnDescription(fd);
}

void TerminalOutput::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = WriteNow(bytes);
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      if (!AwaitRoom()) return;  // the rest of the frame is given up
    } else {
      return;  // the terminal is gone; the input side notices it
    }
  }
}

ssize_t TerminalOutput::WriteNow(std::string_view bytes) const {
  if (own_ >= 0) return write(own_, bytes.data(), bytes.size());
  int flags = fcntl(shared_, F_GETFL);
  bool blocks = flags >= 0 && (flags & O_NONBLOCK) == 0;
  if (blocks) fcntl(shared_, F_SETFL, flags | O_NONBLOCK);
  ssize_t n = write(shared_, bytes.data(), bytes.size());
  int error = errno;
  if (blocks) fcntl(shared_, F_SETFL, flags);
  errno = error;
  return n;
}

bool TerminalOutput::AwaitRoom() const {
  for (;;) {
    if (EndSignalPending()) return false;
    // Ending on a signal, the way back to the user's screen waits no longer.
    std::chrono::steady_clock::time_point graceOver = EndGraceOver();
    if (std::chrono::steady_clock::now() >= graceOver) return false;
    timespec left{};
    pollfd fds[2] = {{Fd(), POLLOUT, 0}, {WakeFd(), POLLIN, 0}};
    if (ppoll(fds, 2, TimeLeft(graceOver, left), nullptr) < 0 && errno != EINTR) return false;
    // Other signals (a resize, a stop) are answered once the frame is out.
    if (fds[1].revents != 0) DrainWake();
    if (fds[0].revents != 0) return true;  // room, or an error the write will tell
  }
}

void TerminalOutput::DiscardUnread() const { tcflush(Fd(), TCOFLUSH); }

}  // namespace pc::term
