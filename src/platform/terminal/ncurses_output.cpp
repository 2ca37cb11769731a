// The cut is dup2() of /dev/null over ncurses' descriptor, in the timer's
// signal handler: a write that waits there starts anew on /dev/null.
#include "platform/terminal/ncurses_output.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>

#include "platform/process/signals.h"

namespace pc::term {
namespace {

volatile std::sig_atomic_t guarded = -1;  // ncurses' descriptor
volatile std::sig_atomic_t cut = 0;
int nullFd = -1;

// In the signal handler: done (true) once the descriptor needs no watching.
bool CutIfStalled() {
  int fd = guarded;
  if (fd < 0) return true;
  pollfd room{fd, POLLOUT, 0};
  if (poll(&room, 1, 0) > 0) return (room.revents & POLLOUT) == 0;  // writes go, or fail
  if (dup2(nullFd, fd) < 0) return false;
  cut = 1;
  return true;
}

}  // namespace

NcursesOutput::~NcursesOutput() {
  if (stream_ == nullptr) return;
  guarded = -1;
  std::fclose(stream_);
}

std::FILE* NcursesOutput::Open(int fd) {
  if (nullFd < 0) nullFd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int own = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (own < 0) return nullptr;
  stream_ = fdopen(own, "w");
  if (stream_ == nullptr) {
    close(own);
    return nullptr;
  }
  if (nullFd >= 0) {
    guarded = own;
    AtEndGraceOver(CutIfStalled);
  }
  return stream_;
}

bool NcursesOutput::Cut() const { return cut != 0; }

}  // namespace pc::term
