// Following symbolic links to the file they name, and replacing a file's whole
// content through a temporary file, or in place where the directory allows no
// new file.
#include "platform/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pc {
namespace {

// The kernel's own limit on the links of one path.
constexpr int kMaxLinks = 40;

bool WriteAll(int fd, std::span<const uint8_t> data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Errors that mean the directory takes no new file or no rename there, while
// the file itself may still be written: no write permission on the directory,
// a sticky directory, a file mounted on its own.
bool DirectoryRefuses(int e) { return e == EACCES || e == EPERM || e == EBUSY; }

// Gives the file the mode, owner and group of `like`; 0 or -1 as fchmod. The
// owner goes first, since a change of owner clears the set-id bits that the
// mode then puts back. An owner the process may not give stays its own, and so
// does the group when that may not be given either.
int TakeOver(int fd, const struct stat& like) {
  if (fchown(fd, like.st_uid, like.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), like.st_gid) != 0) errno = 0;
  return fchmod(fd, like.st_mode & 07777);
}

// 0, or the errno of the failure; `refused` when the directory refused.
int ReplaceByRename(const std::string& path, std::span<const uint8_t> content, const struct stat& like,
                    bool& refused) {
  std::string temp = path + ".new-XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    refused = DirectoryRefuses(errno);
    return errno;
  }
  errno = 0;
  int error = TakeOver(fd, like) == 0 && WriteAll(fd, content) && fsync(fd) == 0 ? 0 : (errno != 0 ? errno : EIO);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) {
    error = errno;
    refused = DirectoryRefuses(error);
  }
  if (error != 0) ::unlink(temp.c_str());
  return error;
}

int WriteInPlace(int fd, std::span<const uint8_t> content) {
  if (!WriteAll(fd, content)) return errno != 0 ? errno : EIO;
  if (ftruncate(fd, static_cast<off_t>(content.size())) != 0 || fsync(fd) != 0) return errno;
  return 0;
}

}  // namespace

int FollowLinks(const std::string& name, std::string& target) {
  std::filesystem::path path = name;
  for (int links = 0; links <= kMaxLinks; ++links) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
      target = path.string();
      return 0;  // no link, or nothing there: the open tells which
    }
    std::filesystem::path next = std::filesystem::read_symlink(path, ec);
    if (ec) return ec.value();
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return ELOOP;
}

Replaced ReplaceFile(const std::string& path, std::span<const uint8_t> content, const struct stat& like,
                     int inPlaceFd, int& error) {
  bool refused = false;
  error = ReplaceByRename(path, content, like, refused);
  if (error == 0) return Replaced::kRenamed;
  if (!refused) return Replaced::kNot;
  int fd = inPlaceFd >= 0 ? inPlaceFd : ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Replaced::kNot;  // the directory's refusal stays the error
  error = WriteInPlace(fd, content);
  if (fd != inPlaceFd) ::close(fd);
  return error == 0 ? Replaced::kInPlace : Replaced::kNot;
}

}  // namespace pc
