// Record files on POSIX. A record is written to a temporary file beside the
// real one, flushed, and renamed over it, so a crash leaves either the old or
// the new content, never half of each.
#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <vector>

namespace pc {
namespace {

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
    case ETXTBSY: return kErrAccessDenied;
    default: return otherwise;
  }
}

bool WriteAll(int fd, const uint8_t* data, std::size_t size, off_t at) {
  while (size > 0) {
    ssize_t n = pwrite(fd, data, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
    at += n;
  }
  return true;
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

}  // namespace

void InjectFileFault(const std::string& op, uint16_t code, int times) {
  Faults()[op] = Fault{code, times};
}

void ClearFileFaults() { Faults().clear(); }

bool RecordFile::Failed(const char* op) {
  auto it = Faults().find(op);
  if (it == Faults().end() || it->second.times <= 0) return false;
  error_ = it->second.code;
  if (--it->second.times == 0) Faults().erase(it);
  return true;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RecordFile::Assign(std::string name) { name_ = std::move(name); }

void RecordFile::Open(bool truncate, uint16_t recordSize) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  error_ = 0;
  if (Failed(truncate ? "create" : "open")) return;
  int flags = O_RDWR | O_CLOEXEC | (truncate ? O_CREAT | O_TRUNC : 0);
  fd_ = ::open(name_.c_str(), flags, 0644);
  if (fd_ < 0) {
    error_ = FromErrno(errno, kErrAccessDenied);
    return;
  }
  recordSize_ = recordSize == 0 ? 128 : recordSize;
  position_ = 0;
}

void RecordFile::Reset(uint16_t recordSize) { Open(false, recordSize); }
void RecordFile::Rewrite(uint16_t recordSize) { Open(true, recordSize); }

bool RecordFile::Begin(const char* op) {
  error_ = 0;
  if (fd_ < 0) {
    error_ = kErrNotOpen;
    return false;
  }
  return !Failed(op);
}

void RecordFile::Read(std::span<uint8_t> record) {
  if (!Begin("read")) return;
  std::size_t want = record.size() < recordSize_ ? record.size() : recordSize_;
  off_t at = static_cast<off_t>(position_) * recordSize_;
  if (ReadAll(fd_, record.data(), want, at) < want) {
    error_ = kErrRead;
    return;
  }
  ++position_;
}

void RecordFile::Write(std::span<const uint8_t> record) {
  if (!Begin("write")) return;
  // The file's whole new content: the old bytes with this record replaced
  // (zeros after a shorter record).
  struct stat st {};
  if (fstat(fd_, &st) != 0) {
    error_ = kErrWrite;
    return;
  }
  off_t at = static_cast<off_t>(position_) * recordSize_;
  std::vector<uint8_t> content(static_cast<std::size_t>(st.st_size > at + recordSize_ ? st.st_size : at + recordSize_), 0);
  ReadAll(fd_, content.data(), static_cast<std::size_t>(st.st_size), 0);
  std::fill_n(content.begin() + at, recordSize_, uint8_t{0});
  std::copy_n(record.begin(), std::min<std::size_t>(record.size(), recordSize_), content.begin() + at);

  std::string temp = name_ + ".new";
  int tfd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, st.st_mode & 07777);
  if (tfd < 0) {
    error_ = FromErrno(errno, kErrWrite);
    return;
  }
  bool ok = WriteAll(tfd, content.data(), content.size(), 0) && fsync(tfd) == 0;
  ok = (::close(tfd) == 0) && ok;
  if (!ok || ::rename(temp.c_str(), name_.c_str()) != 0) {
    error_ = ok ? FromErrno(errno, kErrWrite) : kErrWrite;
    ::unlink(temp.c_str());
    return;
  }
  // The name now stands for the new file; keep it open at the same position.
  int nfd = ::open(name_.c_str(), O_RDWR | O_CLOEXEC);
  if (nfd < 0) {
    error_ = FromErrno(errno, kErrWrite);
    return;
  }
  ::close(fd_);
  fd_ = nfd;
  ++position_;
}

void RecordFile::Seek(uint32_t record) {
  if (!Begin("seek")) return;
  position_ = record;
}

void RecordFile::Close() {
  if (!Begin("close")) return;
  if (::close(fd_) != 0) error_ = kErrWrite;
  fd_ = -1;
}

uint32_t RecordFile::Size() {
  if (!Begin("size")) return 0;
  struct stat st {};
  if (fstat(fd_, &st) != 0) {
    error_ = kErrRead;
    return 0;
  }
  return static_cast<uint32_t>(st.st_size / recordSize_);
}

}  // namespace pc
