// Record files on POSIX. The name's trusted symbolic links are followed at
// every open (platform/file_place); only regular files are opened; every
// write replaces the whole file content at once (platform/file_replace).
#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "platform/files/file_replace.h"
#include "platform/machine/machine.h"

namespace pc {
namespace {

// How long Lock waits for a lock that another process holds, and how often
// it tries.
constexpr int kLockWaitMs = 3000;
constexpr int kLockPollMs = 10;

struct Fault {
  uint16_t code;
  int times;
};

std::map<std::string, Fault>& Faults() {
  static std::map<std::string, Fault> faults;
  return faults;
}

uint16_t FromErrno(int e, uint16_t otherwise) {
  switch (e) {
    case ENOENT: return kErrNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kErrPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case kUntrustedLink:
    case kNotRegularFile: return kErrAccessDenied;
    default: return otherwise;
  }
}

// Reads up to `size` bytes at `at`; returns how many arrived.
std::size_t ReadAll(int fd, uint8_t* data, std::size_t size, off_t at) {
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = pread(fd, data + got, size - got, at + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

// The open file's status and whole content: 0, or the errno when they cannot
// be had (EIO for a file that ends before its length).
int ReadContent(int fd, struct stat& st, std::vector<uint8_t>& content) {
  content.clear();
  if (fstat(fd, &st) != 0) return errno;
  content.resize(static_cast<std::size_t>(st.st_size));
  errno = EIO;
  return ReadAll(fd, content.data(), content.size(), 0) == content.size() ? 0 : errno;
}

// True when the open file is the one at the place now.
bool SameFile(int fd, const FilePlace& place) {
  struct stat open {}, named {};
  return fstat(fd, &open) == 0 && place.Status(named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

}  // namespace

void InjectFileFault(const std::string& op, uint16_t code, int times) {
  Faults()[op] = Fault{code, times};
}

void ClearFileFaults() { Faults().clear(); }

void RecordFile::Fail(uint16_t code, int reason) {
  error_ = code;
  failure_ = {code, reason};
}

bool RecordFile::Failed(const char* op) {
  auto it = Faults().find(op);
  if (it == Faults().end() || it->second.times <= 0) return false;
  Fail(it->second.code, 0);
  if (--it->second.times == 0) Faults().erase(it);
  return true;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RecordFile::Assign(std::string name) { name_ = std::move(name); }

void RecordFile::Open(const char* op, int flags, uint16_t recordSize) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  error_ = 0;
  if (Failed(op)) return;
  if (int e = place_.Find(name_); e != 0) {
    Fail(FromErrno(e, kErrPathNotFound), e);
    return;
  }
  flags_ = flags;
  if (!OpenTarget(flags)) return;
  recordSize_ = recordSize == 0 ? 128 : recordSize;
  position_ = 0;
}

bool RecordFile::OpenTarget(int flags) {
  fd_ = place_.OpenRegular(O_RDWR | flags);
  if (fd_ < 0) Fail(FromErrno(errno, kErrAccessDenied), errno);
  return fd_ >= 0;
}

void RecordFile::Reset(uint16_t recordSize) { Open("open", 0, recordSize); }
void RecordFile::Rewrite(uint16_t recordSize) {
  Open("create", O_CREAT, recordSize);
  if (fd_ < 0) return;
  // Emptied through a new file renamed over the name, so that other names of
  // the old file keep its bytes; in place only where it has no other name.
  struct stat st {};
  int e = fstat(fd_, &st) != 0 ? errno : EmptyFile(place_, fd_, O_RDWR | flags_, st);
  if (e == 0) return;
  Fail(FromErrno(e, kErrWrite), e);
  // Not emptied, the file is not left open: no later write goes into its bytes.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}
void RecordFile::ResetOrCreate(uint16_t recordSize) { Open("open", O_CREAT, recordSize); }

bool RecordFile::Begin(const char* op) {
  error_ = 0;
  if (fd_ < 0) {
    Fail(kErrNotOpen, 0);
    return false;
  }
  return !Failed(op);
}

void RecordFile::Read(std::span<uint8_t> record) {
  if (!Begin("read")) return;
  std::size_t want = record.size() < recordSize_ ? record.size() : recordSize_;
  off_t at = static_cast<off_t>(position_) * recordSize_;
  if (ReadAll(fd_, record.data(), want, at) < want) {
    Fail(kErrRead, 0);
    return;
  }
  ++position_;
}

void RecordFile::Write(std::span<const uint8_t> record) {
  if (!Begin("write")) return;
  // The file's whole new content: the old bytes with this record replaced
  // (zeros after a shorter record).
  struct stat st {};
  std::vector<uint8_t> content;
  if (int e = ReadContent(fd_, st, content); e != 0) {
    Fail(kErrWrite, e);
    return;
  }
  std::size_t at = static_cast<std::size_t>(position_) * recordSize_;
  content.resize(std::max(content.size(), at + recordSize_), 0);
  std::fill_n(content.begin() + static_cast<long>(at), recordSize_, uint8_t{0});
  std::copy_n(record.begin(), std::min<std::size_t>(record.size(), recordSize_), content.begin() + static_cast<long>(at));

  int e = 0;
  Replaced how = ReplaceFile(place_, fd_, content, st, e);
  if (how == Replaced::kNot) {
    Fail(FromErrno(e, kErrWrite), e);
    return;
  }
  if (how == Replaced::kRenamed) {
    // The name now stands for the new file; keep that open at the position.
    ::close(fd_);
    if (!OpenTarget(flags_)) return;
  }
  ++position_;
}

void RecordFile::Seek(uint32_t record) {
  if (!Begin("seek")) return;
  position_ = record;
}

void RecordFile::Close() {
  GiveShared();
  if (!Begin("close")) return;
  if (::close(fd_) != 0) Fail(kErrWrite, errno);
  fd_ = -1;
}

uint32_t RecordFile::Size() {
  if (!Begin("size")) return 0;
  struct stat st {};
  if (fstat(fd_, &st) != 0) {
    Fail(kErrRead, errno);
    return 0;
  }
  return static_cast<uint32_t>(st.st_size / recordSize_);
}

void RecordFile::Lock() {
  if (!Begin("lock")) return;
  TakeShared();
  LockHere();
  if (error_ != 0) GiveShared();
}

void RecordFile::LockHere() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockWaitMs);
  for (;;) {
    int e = TryLock(fd_, F_WRLCK);
    if (e == 0 && SameFile(fd_, place_)) return;
    if (e == 0) {
      // Another process renamed a new file over the one held open while this
      // one waited: the lock on the old file means nothing, the new one is
      // the one to lock.
      ::close(fd_);
      if (!OpenTarget(flags_)) return;
    } else if (e != EACCES && e != EAGAIN) {
      Fail(kErrLocked, e);
      return;
    }
    if (std::chrono::steady_clock::now() >= until) {
      Fail(kErrLocked, EAGAIN);  // another game holds it
      return;
    }
    if (e != 0) std::this_thread::sleep_for(std::chrono::milliseconds(kLockPollMs));
  }
}

void RecordFile::Unlock() {
  if (Begin("unlock")) {
    if (int e = TryLock(fd_, F_UNLCK); e != 0) Fail(kErrLocked, e);
  }
  GiveShared();
}

void RecordFile::TakeShared() {
  if (Backend* backend = TheMachine().backend; backend != nullptr && !shared_) {
    backend->TakeSharedFiles();
    shared_ = true;
  }
}

void RecordFile::GiveShared() {
  if (!shared_) return;
  shared_ = false;
  if (Backend* backend = TheMachine().backend) backend->GiveSharedFiles();
}

void RecordFile::SaveCopy(const std::string& copyName) {
  if (!Begin("copy")) return;
  struct stat st {};
  std::vector<uint8_t> content;
  if (int e = ReadContent(fd_, st, content); e != 0) {
    Fail(kErrRead, e);
    return;
  }
  if (content.empty()) return;
  if (int e = WriteNewCopy(copyName, content); e != 0) Fail(FromErrno(e, kErrWrite), e);
}

void RecordFile::RemoveLeftovers() {
  if (fd_ >= 0) pc::RemoveLeftovers(place_);
}

}  // namespace pc
