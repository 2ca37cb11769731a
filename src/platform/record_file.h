// A file of fixed-size records, as the old file system offered it, with the
// error code of the last operation in the old numbering:
// 0 ok, 2 not found, 3 path not found, 5 access denied, 100 read error,
// 101 write error, 103 not open.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pc {

inline constexpr uint16_t kErrNotFound = 2;
inline constexpr uint16_t kErrPathNotFound = 3;
inline constexpr uint16_t kErrAccessDenied = 5;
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
  // Creates the file, or truncates an existing one, for reading and writing.
  void Rewrite(uint16_t recordSize);
  // Reads or writes one record at the current position and moves past it. A
  // write replaces the record on disk completely or not at all, and is on the
  // disk before it reports success.
  void Read(std::span<uint8_t> record);
  void Write(std::span<const uint8_t> record);
  void Seek(uint32_t record);
  void Close();
  // The length in whole records.
  uint32_t Size();
  // The error code of the last operation.
  uint16_t LastError() const { return error_; }

 private:
  bool Failed(const char* op);
  // Starts an operation on the open file: false when it is not open or an
  // injected fault ends the operation at once.
  bool Begin(const char* op);
  void Open(bool truncate, uint16_t recordSize);

  std::string name_;
  int fd_ = -1;
  uint16_t recordSize_ = 128;
  uint32_t position_ = 0;
  uint16_t error_ = 0;
};

// Tests make an operation fail: the next `times` calls of operation `op`
// ("open", "create", "read", "write", "close", "size", "seek") end with `code`.
void InjectFileFault(const std::string& op, uint16_t code, int times = 1);
void ClearFileFaults();

}  // namespace pc
