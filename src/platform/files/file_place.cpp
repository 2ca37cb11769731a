// Walking a name's symbolic links one at a time, each read through a handle
// on the link itself, so that what is judged is what is followed.
#include "platform/files/file_place.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace pc {
namespace {

// The kernel's own limit on the links of one path.
constexpr int kMaxLinks = 40;

// The directory part of a path and its last name ("." for a path that ends
// in a slash, which names a directory).
void Split(const std::string& path, std::string& dir, std::string& name) {
  std::size_t slash = path.find_last_of('/');
  bool bare = slash == std::string::npos;
  dir = bare ? std::string(1, '.') : path.substr(0, slash == 0 ? 1 : slash);
  name = bare ? path : path.substr(slash + 1);
  if (name.empty()) name.push_back('.');
}

// Opens a directory relative to `at` (an absolute path ignores `at`).
int OpenDir(int at, const std::string& path) { return openat(at, path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); }

bool Trusted(const struct stat& link, const struct stat& dir) {
  return link.st_uid == geteuid() || link.st_uid == dir.st_uid || (dir.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The target of the link held open (O_PATH | O_NOFOLLOW) as `link`.
int ReadLink(int link, std::string& target) {
  target.assign(PATH_MAX, '\0');
  ssize_t n = readlinkat(link, "", target.data(), target.size());
  if (n < 0) return errno;
  if (static_cast<std::size_t>(n) == target.size()) return ENAMETOOLONG;
  target.resize(static_cast<std::size_t>(n));
  return 0;
}

// Where the link `name` in `dir` leads, when it may be followed: the new
// directory (opened) and name. 0, or the errno.
int FollowOne(int dir, int link, const struct stat& linkStat, int& nextDir, std::string& name) {
  struct stat dirStat {};
  if (fstat(dir, &dirStat) != 0) return errno;
  if (!Trusted(linkStat, dirStat)) return EACCES;
  std::string target, targetDir;
  if (int e = ReadLink(link, target); e != 0) return e;
  Split(target, targetDir, name);
  nextDir = OpenDir(dir, targetDir);
  return nextDir < 0 ? errno : 0;
}

}  // namespace

FilePlace::~FilePlace() { Close(); }

void FilePlace::Close() {
  if (dir_ >= 0) ::close(dir_);
  dir_ = -1;
  name_.clear();
}

int FilePlace::Find(const std::string& name) {
  Close();
  std::string dirPath;
  Split(name, dirPath, name_);
  dir_ = OpenDir(AT_FDCWD, dirPath);
  if (dir_ < 0) return errno;
  for (int links = 0;; ++links) {
    int link = openat(dir_, name_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (link < 0) return errno == ENOENT ? 0 : errno;  // nothing there: the open tells the rest
    struct stat st {};
    int e = fstat(link, &st) != 0 ? errno : 0;
    if (e == 0 && !S_ISLNK(st.st_mode)) {
      ::close(link);
      return 0;
    }
    int next = -1;
    if (e == 0) e = links == kMaxLinks ? ELOOP : FollowOne(dir_, link, st, next, name_);
    ::close(link);
    if (e != 0) return e;
    ::close(dir_);
    dir_ = next;
  }
}

int FilePlace::Status(struct stat& st) const {
  return fstatat(dir_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int FilePlace::OpenRegular(int flags) const {
  struct stat st {};
  if (Status(st) == 0 && !S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
    return -1;
  }
  int fd = openat(dir_, name_.c_str(), (flags & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  int e = fstat(fd, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? EACCES : 0;
  if (e == 0 && fcntl(fd, F_SETFL, 0) != 0) e = errno;
  if (e == 0 && (flags & O_TRUNC) != 0 && ftruncate(fd, 0) != 0) e = errno;
  if (e != 0) {
    ::close(fd);
    errno = e;
    return -1;
  }
  return fd;
}

}  // namespace pc
