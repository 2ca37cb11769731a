// platform/recording/  a backend: records a game and replays it.
//
// The format of a game record: everything the platform handed to the game, in
// the order the game asked for it. A record is a byte stream:
//
//   "ZIRBREC" version(1 byte)
//   events, each a tag byte and its payload:
//     Params   count(varint), then per parameter length(varint) and bytes
//     File     name, present(1), size(varint), bytes    the file as it was at start
//     Language length(varint), bytes                    the texts' language, after
//              the files: "de" or "en" (version 2 on; a record of version 1
//              has none, and its game is German)
//     Seed     4 bytes little-endian
//     Mode     mode(2 bytes LE), rows(1)                 a text mode and the rows it gave
//     NoKeys   count(varint)                             that many "no key waiting" answers
//     KeyReady                                           one "a key is waiting" answer
//     Key      byte                                      one key byte read
//     Time     hour, minute, second, hundredth           one clock reading
//     Signal   number(1)                                 a signal ended the game here
//     Closed                                             the user closed the game's window here
//     End      exit code(4 LE), rows(1), rows x 80 x (glyph, attribute), count(varint)
//              and that many Files: the last game screen and the files as the game
//              left them
//
// Runs of "no key waiting" answers collapse into one event, so an evening of
// play is a few kilobytes. A run ends at every other event, after every second
// of the game's delays and at kMostNoKeys answers: a record can make a replay
// wait no longer than the game waited.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/text_screen.h"

namespace pc::rec {

inline constexpr char kMagic[] = "ZIRBREC";

// The game asked for something the record does not hold next, or the record
// is broken; the message names the position.
struct OutOfStep : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// The record ends before the value that was to be read.
struct RecordEnds : OutOfStep {
  using OutOfStep::OutOfStep;
};
// The record file cannot be written (a full disk, /dev/full).
struct RecordLost : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// The version records are written in, and the oldest one still replayed.
inline constexpr uint8_t kVersion = 2;
inline constexpr uint8_t kOldestVersion = 1;
// The first version whose records hold the language.
inline constexpr uint8_t kLanguageVersion = 2;

// The most "no key waiting" answers one event holds, about a second of a game
// that asks without waiting in between.
inline constexpr uint64_t kMostNoKeys = uint64_t{1} << 20;

// Adds up the game's delays: true each time they reach a second, where the
// recorder writes the open run of "no key" answers out.
class DelaySecond {
 public:
  bool Add(uint16_t ms);

 private:
  uint32_t ms_ = 0;
};

enum class Tag : uint8_t {
  Params = 1,
  File = 2,
  Seed = 3,
  Mode = 4,
  NoKeys = 5,
  KeyReady = 6,
  Key = 7,
  Time = 8,
  Signal = 9,
  End = 10,
  Closed = 11,
  Language = 12,
};

struct FileSnapshot {
  std::string name;
  bool present = false;
  std::vector<uint8_t> bytes;
  bool operator==(const FileSnapshot&) const = default;
};

// The closing event: the exit code (or 128 + the signal), the last game screen
// and the files as the game left them.
struct RecordedEnd {
  int exitCode = 0;
  TextScreen screen;
  std::vector<FileSnapshot> files;
};

// The state of a file in the current directory.
FileSnapshot Snapshot(const std::string& name);
// Recreates a file as the snapshot holds it (or removes it when it was absent).
void Restore(const FileSnapshot& snapshot);

// Appends events to a record file, flushing whenever asked, so a game that ends
// abnormally keeps its record up to that point.
class RecordWriter {
 public:
  explicit RecordWriter(std::FILE* out);
  ~RecordWriter();
  void Byte(uint8_t b);
  void Varint(uint64_t v);
  void U32(uint32_t v);  // 4 bytes, little-endian
  void Bytes(const std::vector<uint8_t>& bytes);
  void Text(const std::string& text);
  void File(const FileSnapshot& snapshot);
  // The payload of the closing event (its tag is written already).
  void End(const RecordedEnd& end);
  void Flush();
  // Whether everything so far could be written.
  bool Good() const;

 private:
  std::FILE* out_;
};

// Reads a record from memory; every read names its position when it fails,
// and a value that the game cannot have written is refused (OutOfStep).
class RecordReader {
 public:
  // Appends more of the record to the bytes it is given; false when no more
  // will come. A live stream grows so while it is read.
  using Grow = bool (*)(void* context, std::vector<uint8_t>& bytes);

  explicit RecordReader(std::vector<uint8_t> bytes);
  // Reads that run past the bytes there are wait for `grow` to bring more.
  void GrowWith(Grow grow, void* context) {
    grow_ = grow;
    growContext_ = context;
  }
  // Throws OutOfStep when the magic or the version is wrong.
  void Header();
  // The version the header gave.
  uint8_t Version() const { return version_; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Position() const { return pos_; }
  std::optional<Tag> PeekTag();
  std::size_t Left() const { return bytes_.size() - pos_; }
  uint8_t Byte();
  uint64_t Varint();
  // A varint that counts something, refused at its byte when above `most`.
  uint64_t Count(uint64_t most, const std::string& what);
  uint32_t U32();
  std::vector<uint8_t> Bytes();
  std::string Text();
  FileSnapshot File();
  // The payload of the closing event (its tag is read already).
  RecordedEnd End();
  // Steps over the payload of an event between the start and the end (the tag
  // is read already); false for a tag that is not one of them.
  bool SkipPayload(Tag tag);
  // The failure for a value the game cannot have written, before the position.
  OutOfStep Refused(const std::string& what) const;
  // The same for a value that stands at byte `at`.
  static OutOfStep RefusedAt(std::size_t at, const std::string& what);

 private:
  // Whether `n` bytes are there past the position, after growing if need be.
  bool Has(std::size_t n);

  std::vector<uint8_t> bytes_;
  std::size_t pos_ = 0;
  Grow grow_ = nullptr;
  void* growContext_ = nullptr;
  uint8_t version_ = 0;
};

// What a record holds before the game's first question: the parameters, the
// files as they were and the language (empty in a record of version 1).
struct RecordStart {
  std::vector<std::string> params;
  std::vector<FileSnapshot> files;
  std::string language;
};
// Reads the header and the start of a record. Throws OutOfStep.
RecordStart ReadStart(RecordReader& reader);

// The whole file a replay setting names, opened as the data file is (trusted
// links only, a regular file only); throws std::runtime_error with the reason
// when it cannot be opened.
std::vector<uint8_t> ReadWholeFile(const std::string& path);

}  // namespace pc::rec
