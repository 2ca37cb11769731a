// Redirecting file descriptor 2, so that writes of any library are caught.
#include "platform/process/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

namespace pc {

void QuietStderr::Silence() {
  if (saved_ >= 0) return;
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved_ >= 0) dup2(null, STDERR_FILENO);
  close(null);
}

void QuietStderr::Restore() {
  if (saved_ < 0) return;
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;
}

}  // namespace pc
