// A file of fixed-size records, as the old file system offered it, with the
// error code of the last operation in the old numbering:
// 0 ok, 2 not found, 3 path not found, 5 access denied, 33 lock violation,
// 100 read error, 101 write error, 103 not open.
//
// A name that is a symbolic link stands for the file at the end of its chain
// of links; the link itself is never replaced. A dangling link names the file
// that creating it makes. A link of another user than the runner and the
// directory's owner, in a directory that others may write, is not followed
// (code 5: another user may have planted it), and only a regular file is ever
// opened, emptied or replaced: a directory, device, FIFO or socket under the
// name is code 5 and stays untouched. A link of another user than root never
// leads to a file of the runner outside the link's directory (code 5 too).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/files/file_place.h"

namespace pc {

inline constexpr uint16_t kErrNotFound = 2;
inline constexpr uint16_t kErrPathNotFound = 3;
inline constexpr uint16_t kErrAccessDenied = 5;
inline constexpr uint16_t kErrLocked = 33;
inline constexpr uint16_t kErrRead = 100;
inline constexpr uint16_t kErrWrite = 101;
inline constexpr uint16_t kErrNotOpen = 103;

class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  void Assign(std::string name);
  // Opens the existing file for reading and writing, at record 0.
  void Reset(uint16_t recordSize);
  // Creates the file, or empties an existing one, for reading and writing.
  // An existing file is emptied by renaming a new empty file over it (its
  // mode, owner and group kept as a write keeps them), so that other names
  // of the old file keep its bytes; in place only where the directory takes
  // no new file and the file has no other name (else code 5).
  void Rewrite(uint16_t recordSize);
  // Opens the file for reading and writing, creating an empty one when there
  // is none; an existing file keeps its content.
  void ResetOrCreate(uint16_t recordSize);
  // Reads or writes one record at the current position and moves past it. A
  // write is on the disk before it reports success. It replaces the file
  // through a temporary file in the file's own directory, renamed over it, so
  // that a crash leaves the old or the new content; where the directory
  // allows no new file (or no rename), it writes the whole content in place
  // with one write. The file keeps its permissions and, where the process
  // may, its owner and group.
  void Read(std::span<uint8_t> record);
  void Write(std::span<const uint8_t> record);
  void Seek(uint32_t record);
  void Close();
  // The length in whole records.
  uint32_t Size();

  // Takes an exclusive lock on the whole file, which other processes that
  // lock it (on this machine or over a network share) respect, waiting up to
  // 3 s; kErrLocked when it cannot be had. A file replaced under the
  // name meanwhile is opened anew, so the lock is always on the file the name
  // stands for. Unlock, Close and a write that replaces the file release it.
  // The lock takes the backend's shared files too, until Unlock or Close.
  void Lock();
  void Unlock();

  // Keeps a copy of the file's whole content in a new file of mode 600:
  // `copyName`, or the first free "copyName.N" when that is taken. No
  // existing file is written into or replaced. An empty file has nothing to
  // keep.
  void SaveCopy(const std::string& copyName);

  // Removes what saves killed inside their write left beside the file: their
  // temporary files of this user, held by no process. Called under the lock.
  void RemoveLeftovers();

  // The error code of the last operation.
  uint16_t LastError() const { return error_; }

  // The last operation that failed, whatever came after it: its code and
  // why: an errno, one of the refusals of platform/files/file_place.h, or 0
  // where there is no reason beyond the code (an injected fault, a file that
  // ends within a record, a file that is not open).
  struct Failure {
    uint16_t code = 0;
    int reason = 0;
  };
  const Failure& LastFailure() const { return failure_; }

 private:
  void Fail(uint16_t code, int reason);
  bool Failed(const char* op);
  // Starts an operation on the open file: false when it is not open or an
  // injected fault ends the operation at once.
  bool Begin(const char* op);
  void Open(const char* op, int flags, uint16_t recordSize);
  // Opens the file the name stands for now; false with the code set when it
  // cannot be opened.
  bool OpenTarget(int flags);
  // Locks the open file against other processes; the code says whether it did.
  void LockHere();
  // The backend's shared files, taken with the lock and given back with it.
  void TakeShared();
  void GiveShared();

  std::string name_;
  FilePlace place_;
  int flags_ = 0;  // how the file is opened again
  int fd_ = -1;
  uint16_t recordSize_ = 128;
  uint32_t position_ = 0;
  uint16_t error_ = 0;
  Failure failure_;
  bool shared_ = false;  // this file holds the backend's shared files
};

// Tests make an operation fail: the next `times` calls of operation `op`
// ("open", "create", "read", "write", "close", "size", "seek", "lock",
// "unlock", "copy") end with `code`. ResetOrCreate counts as "open".
void InjectFileFault(const std::string& op, uint16_t code, int times = 1);
void ClearFileFaults();

}  // namespace pc
