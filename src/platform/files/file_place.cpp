// Walking a name's symbolic links one at a time, each read through a handle
// on the link itself, so that what is judged is what is followed.
#include "platform/files/file_place.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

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

bool RunnersAlone(const struct stat& dir) {
  return dir.st_uid == geteuid() && (dir.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Why a place that holds `st` is refused.
int NotRegular(const struct stat& st) { return S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile; }

bool SameInode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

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
// directory (opened) and name. The directory of a link that another user
// owns goes into `foreign`; root's links do not, since root may write the
// runner's files anyway (/dev/stdout is one). 0, or the errno.
int FollowOne(int dir, int link, const struct stat& linkStat, std::vector<struct stat>& foreign, int& nextDir,
              std::string& name) {
  struct stat dirStat {};
  if (fstat(dir, &dirStat) != 0) return errno;
  if (!Trusted(linkStat, dirStat)) return kUntrustedLink;
  if (linkStat.st_uid != geteuid() && linkStat.st_uid != 0 && !RunnersAlone(dirStat)) foreign.push_back(dirStat);
  std::string target, targetDir;
  if (int e = ReadLink(link, target); e != 0) return e;
  Split(target, targetDir, name);
  nextDir = OpenDir(dir, targetDir);
  return nextDir < 0 ? errno : 0;
}

// 0 when the end of the walk, in `dir`, may be used: kUntrustedLink when a
// link of another user led to a file of the runner outside its directory.
// `end` is what is there, or nullptr when nothing is.
int JudgeEnd(int dir, const struct stat* end, const std::vector<struct stat>& foreign) {
  if (foreign.empty()) return 0;
  struct stat dirStat {};
  if (fstat(dir, &dirStat) != 0) return errno;
  uid_t owner = end != nullptr ? end->st_uid : dirStat.st_uid;
  if (owner != geteuid()) return 0;
  for (const struct stat& linkDir : foreign)
    if (!SameInode(linkDir, dirStat)) return kUntrustedLink;
  return 0;
}

}  // namespace

std::string Reason(int e) {
  if (e == kUntrustedLink) return "a link of another user, which is not followed";
  if (e == kNotRegularFile) return "not a regular file";
  return std::strerror(e);
}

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
  std::vector<struct stat> foreign;
  for (int links = 0;; ++links) {
    int link = openat(dir_, name_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    // Nothing there: the open tells the rest.
    if (link < 0) return errno == ENOENT ? JudgeEnd(dir_, nullptr, foreign) : errno;
    struct stat st {};
    int e = fstat(link, &st) != 0 ? errno : 0;
    if (e == 0 && !S_ISLNK(st.st_mode)) {
      ::close(link);
      return JudgeEnd(dir_, &st, foreign);
    }
    int next = -1;
    if (e == 0) e = links == kMaxLinks ? ELOOP : FollowOne(dir_, link, st, foreign, next, name_);
    ::close(link);
    if (e != 0) return e;
    ::close(dir_);
    dir_ = next;
  }
}

int FilePlace::Status(struct stat& st) const {
  return fstatat(dir_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int FilePlace::OpenRegular(int flags, mode_t mode) const {
  struct stat st {};
  if (Status(st) == 0 && !S_ISREG(st.st_mode)) {
    errno = NotRegular(st);
    return -1;
  }
  int fd = openat(dir_, name_.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  int e = fstat(fd, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? NotRegular(st) : 0;
  if (e == 0 && fcntl(fd, F_SETFL, 0) != 0) e = errno;
  if (e != 0) {
    ::close(fd);
    errno = e;
    return -1;
  }
  return fd;
}

}  // namespace pc
