// Replacing a file's whole content through a temporary file, or in place where
// the directory allows no new file; clearing what killed saves left; copies
// in new files.
#include "platform/files/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace pc {
namespace {

constexpr const char* kTemporaryMark = ".new-";
constexpr int kTemporaryLetters = 6;
constexpr int kTemporaryTries = 100;
// How many numbered names a copy tries after its own.
constexpr int kCopyNumbers = 999;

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

// Writes and flushes the whole content: 0, or the errno.
int WriteFlushed(int fd, std::span<const uint8_t> content) {
  errno = 0;
  if (!WriteAll(fd, content)) return errno != 0 ? errno : EIO;
  return fsync(fd) == 0 ? 0 : errno;
}

// Errors that mean the directory takes no new file or no rename there, while
// the file itself may still be written: no write permission on the directory,
// a sticky directory, a file mounted on its own.
bool DirectoryRefuses(int e) { return e == EACCES || e == EPERM || e == EBUSY; }

bool HeldByAnyone(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
}

std::string RandomLetters() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 pick{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  std::string s;
  for (int i = 0; i < kTemporaryLetters; ++i) s += kLetters[letter(pick)];
  return s;
}

// Makes a new temporary file beside the file at `place` and locks it, so that
// RemoveLeftovers in another game leaves it alone: the descriptor, or -1.
int MakeTemporary(const FilePlace& place, std::string& name) {
  for (int i = 0; i < kTemporaryTries; ++i) {
    name = place.Name() + kTemporaryMark + RandomLetters();
    int fd = openat(place.Dir(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      if (TryLock(fd, F_WRLCK) != 0) errno = 0;  // a file system without locks: the name still works
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

// Gives the file the mode, owner and group of `like`; 0 or -1 as fchmod. The
// owner goes first, since a change of owner clears the set-id bits that the
// mode then puts back. An owner the process may not give stays its own, and so
// does the group when that may not be given either.
int TakeOver(int fd, const struct stat& like) {
  if (fchown(fd, like.st_uid, like.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), like.st_gid) != 0) errno = 0;
  return fchmod(fd, like.st_mode & 07777);
}

// 0 when the place holds a regular file or nothing, which a rename may
// replace; kNotRegularFile (EISDIR for a directory) for anything else.
int Replaceable(const FilePlace& place) {
  struct stat st {};
  int e = place.Status(st);
  if (e == ENOENT) return 0;
  if (e != 0) return e;
  return S_ISREG(st.st_mode) ? 0 : S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
}

// 0, or the errno of the failure; `refused` when the directory refused.
int ReplaceByRename(const FilePlace& place, std::span<const uint8_t> content, const struct stat& like,
                    bool& refused) {
  std::string temp;
  int fd = MakeTemporary(place, temp);
  if (fd < 0) {
    refused = DirectoryRefuses(errno);
    return errno;
  }
  errno = 0;
  int error = TakeOver(fd, like) == 0 ? WriteFlushed(fd, content) : errno;
  if (error == 0) error = Replaceable(place);
  if (error == 0 && renameat(place.Dir(), temp.c_str(), place.Dir(), place.Name().c_str()) != 0) {
    error = errno;
    refused = DirectoryRefuses(error);
  }
  if (error != 0) unlinkat(place.Dir(), temp.c_str(), 0);
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

int WriteInPlace(int fd, std::span<const uint8_t> content) {
  if (int e = WriteFlushed(fd, content); e != 0) return e;
  if (ftruncate(fd, static_cast<off_t>(content.size())) != 0 || fsync(fd) != 0) return errno;
  return 0;
}

// A regular file of this user with no other name (a second name could be
// the data file's own, whose lock closing it here would drop).
bool OwnSingleFile(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_nlink == 1; }

// True for a temporary file of this user that no process holds. Nothing else
// is opened.
bool Leftover(int dir, const char* name) {
  struct stat st {};
  if (fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !OwnSingleFile(st)) return false;
  int fd = openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool left = fstat(fd, &st) == 0 && OwnSingleFile(st) && !HeldByAnyone(fd);
  ::close(fd);
  return left;
}

}  // namespace

int TryLock(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return fcntl(fd, F_SETLK, &lock) == 0 ? 0 : errno;
}

Replaced ReplaceFile(const FilePlace& place, int fd, std::span<const uint8_t> content, const struct stat& like,
                     int& error) {
  bool refused = false;
  error = ReplaceByRename(place, content, like, refused);
  if (error == 0) return Replaced::kRenamed;
  if (!refused) return Replaced::kNot;
  // Cut short in place, a file's other names would lose their bytes too.
  if (like.st_nlink > 1 && content.size() < static_cast<std::size_t>(like.st_size)) {
    error = EPERM;
    return Replaced::kNot;
  }
  error = WriteInPlace(fd, content);
  return error == 0 ? Replaced::kInPlace : Replaced::kNot;
}

int EmptyFile(const FilePlace& place, int& fd, int flags, const struct stat& st) {
  if (st.st_size == 0) return 0;
  int error = 0;
  if (ReplaceFile(place, fd, {}, st, error) != Replaced::kRenamed) return error;
  ::close(fd);
  fd = place.OpenRegular(flags);
  return fd < 0 ? errno : 0;
}

void RemoveLeftovers(const FilePlace& place) {
  int fd = openat(place.Dir(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return;
  }
  const std::string prefix = place.Name() + kTemporaryMark;
  while (const dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name.size() == prefix.size() + kTemporaryLetters && name.starts_with(prefix) && Leftover(fd, name.c_str()))
      unlinkat(fd, name.c_str(), 0);
  }
  closedir(dir);
}

int WriteNewCopy(const std::string& name, std::span<const uint8_t> content) {
  for (int number = 0; number <= kCopyNumbers; ++number) {
    std::string candidate = number == 0 ? name : name + "." + std::to_string(number);
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return errno;
    int error = WriteFlushed(fd, content);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(candidate.c_str());
    return error;
  }
  return EEXIST;
}

}  // namespace pc
