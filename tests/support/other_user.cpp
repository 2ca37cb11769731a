// A child process, and the user nobody for it.
#include "support/other_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zirbelot {

namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

int InChild(const std::function<int()>& body) {
  pid_t child = fork();
  if (child == 0) {
    // An exception thrown by the body ends the child with code 3.
    int code = 3;
    try {
      code = body();
    } catch (...) {
    }
    // _exit skips the exit handlers and the stdio buffers inherited from the parent, which would
    // otherwise run or be written twice.
    _exit(code);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool BecomeNobody() {
  if (geteuid() != 0) return true;
  // Groups go first, since a process that has given up root may no longer change them.
  return setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
         setresuid(kNobody, kNobody, kNobody) == 0;
}

void HandToNobody(const std::filesystem::path& path) {
  if (geteuid() != 0) return;
  // lchown and symlink_status act on a link itself, so the walk never leaves the tree through one.
  if (lchown(path.c_str(), kNobody, kNobody) != 0) return;
  if (std::filesystem::is_directory(std::filesystem::symlink_status(path)))
    for (const auto& entry : std::filesystem::directory_iterator(path)) HandToNobody(entry.path());
}

}  // namespace zirbelot
