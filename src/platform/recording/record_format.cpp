// Encoding and decoding of game records.
#include "platform/recording/record_format.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/files/file_place.h"

namespace pc::rec {

namespace {

// Opens the file as the game opens its data file: through trusted links only,
// and only a regular file, so that no link planted by another user is read
// out and no FIFO blocks. The descriptor, or -1 with errno.
int OpenPlaced(const std::string& name) {
  FilePlace place;
  if (int e = place.Find(name); e != 0) {
    errno = e;
    return -1;
  }
  return place.OpenRegular(O_RDONLY);
}

// What can be read from `fd`, which is then closed.
std::vector<uint8_t> ReadAndClose(int fd) {
  std::vector<uint8_t> bytes;
  uint8_t chunk[4096];
  for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return bytes;
}

}  // namespace

// A file that cannot be opened, for whatever reason, comes back as not present with no bytes; an
// empty file is present with no bytes.
FileSnapshot Snapshot(const std::string& name) {
  FileSnapshot s;
  s.name = name;
  int fd = OpenPlaced(name);
  if (fd < 0) return s;
  s.present = true;
  s.bytes = ReadAndClose(fd);
  return s;
}

void Restore(const FileSnapshot& snapshot) {
  if (!snapshot.present) {
    std::remove(snapshot.name.c_str());
    return;
  }
  // The system's own calls, not a stream library: the browser build, which
  // follows shared games, stays small.
  int fd = ::open(snapshot.name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return;
  // One write may take fewer bytes than it is offered, so the next one goes on from done.
  for (std::size_t done = 0; done < snapshot.bytes.size();) {
    ssize_t n = ::write(fd, snapshot.bytes.data() + done, snapshot.bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  int fd = OpenPlaced(path);
  if (fd < 0) throw std::runtime_error(Reason(errno));
  return ReadAndClose(fd);
}

// What goes past the second is dropped, not carried over: two delays of 600 ms give true at 1200,
// and the sum starts again at 0, not at 200.
bool DelaySecond::Add(uint16_t ms) {
  ms_ += ms;
  if (ms_ < 1000) return false;
  ms_ = 0;
  return true;
}

// Takes over out, which the destructor closes. The magic goes out without its closing zero, so
// with the version byte a record opens with 8 bytes.
RecordWriter::RecordWriter(std::FILE* out) : out_(out) {
  std::fwrite(kMagic, 1, std::strlen(kMagic), out_);
  Byte(kVersion);
}

RecordWriter::~RecordWriter() { std::fclose(out_); }

void RecordWriter::Byte(uint8_t b) { std::fputc(b, out_); }

// Seven bits a byte, the lowest first, with the top bit set while more follow: 300 (0x12C) becomes
// 0xAC 0x02, and anything below 128 takes a single byte.
void RecordWriter::Varint(uint64_t v) {
  while (v >= 0x80) {
    Byte(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  Byte(static_cast<uint8_t>(v));
}

void RecordWriter::U32(uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(v >> shift));
}

void RecordWriter::Bytes(const std::vector<uint8_t>& bytes) {
  Varint(bytes.size());
  // An empty vector may have no data at all, which fwrite must not be given.
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), out_);
}

void RecordWriter::Text(const std::string& text) { Bytes({text.begin(), text.end()}); }

void RecordWriter::File(const FileSnapshot& snapshot) {
  Text(snapshot.name);
  Byte(snapshot.present ? 1 : 0);
  Bytes(snapshot.bytes);
}

// The order here is the one RecordReader::End reads back. The row count goes before the cells
// because it tells how many follow: 25 rows make 25 x 80 x 2 = 4000 bytes.
void RecordWriter::End(const RecordedEnd& end) {
  U32(static_cast<uint32_t>(end.exitCode));
  Byte(static_cast<uint8_t>(end.screen.Rows()));
  for (int y = 1; y <= end.screen.Rows(); ++y)
    for (int x = 1; x <= TextScreen::kColumns; ++x) {
      Byte(end.screen.At(x, y).ch);
      Byte(end.screen.At(x, y).attr);
    }
  Varint(end.files.size());
  for (const auto& f : end.files) File(f);
}

void RecordWriter::Flush() { std::fflush(out_); }

// The stream is buffered, so a failed write may show only after Flush; ask after flushing to learn
// about the latest events.
bool RecordWriter::Good() const { return std::ferror(out_) == 0; }

RecordReader::RecordReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

// pos_ never passes the size of bytes_, so the subtraction cannot wrap. One call of grow_ may
// bring too little or nothing, hence the loop: it ends when n bytes are there or grow_ reports
// that no more will come.
bool RecordReader::Has(std::size_t n) {
  while (bytes_.size() - pos_ < n)
    if (grow_ == nullptr || !grow_(growContext_, bytes_)) return false;
  return true;
}

void RecordReader::Header() {
  std::size_t n = std::strlen(kMagic);
  // Asks for the version byte along with the magic, and before memcmp, which must not read past
  // the end of a short record.
  if (!Has(n + 1) || std::memcmp(bytes_.data(), kMagic, n) != 0)
    throw OutOfStep("not a game record");
  pos_ = n;
  version_ = Byte();
  if (version_ < kOldestVersion || version_ > kVersion) throw OutOfStep("a game record of another version");
}

// The parts have a fixed order. The file loop only peeks, so the tag that ends it is still unread
// for the language check, or for the caller in a version 1 record. A record that ends early peeks
// as nullopt, which matches no tag and so is refused by the checks.
RecordStart ReadStart(RecordReader& reader) {
  RecordStart start;
  reader.Header();
  if (reader.PeekTag() != Tag::Params) throw OutOfStep("the record does not start with the parameters");
  reader.Byte();
  // Each parameter takes at least the byte of its length.
  for (uint64_t n = reader.Count(reader.Left(), "parameters"); n > 0; --n) start.params.push_back(reader.Text());
  while (reader.PeekTag() == Tag::File) {
    reader.Byte();
    start.files.push_back(reader.File());
  }
  if (reader.Version() < kLanguageVersion) return start;
  if (reader.PeekTag() != Tag::Language) throw OutOfStep("the record does not name the language after the files");
  reader.Byte();
  start.language = reader.Text();
  return start;
}

// The cast does not check the byte: an unknown one gives a Tag that equals none of the named
// values. With a grow function set, peeking may wait for the stream.
std::optional<Tag> RecordReader::PeekTag() {
  if (!Has(1)) return std::nullopt;
  return static_cast<Tag>(bytes_[pos_]);
}

uint8_t RecordReader::Byte() {
  if (!Has(1)) throw RecordEnds("the record ends at byte " + std::to_string(pos_));
  return bytes_[pos_++];
}

// Undoes RecordWriter::Varint: 0xAC 0x02 gives 0x2C + (2 << 7) = 44 + 256 = 300. The start is kept
// so that the failure names the number's first byte.
uint64_t RecordReader::Varint() {
  std::size_t at = pos_;
  uint64_t v = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    uint8_t b = Byte();
    uint64_t bits = b & 0x7F;
    // The tenth byte lands at shift 63, where only one bit has room; the shift would silently drop
    // higher ones.
    if (shift == 63 && bits > 1) break;  // more than 64 bits
    v |= bits << shift;
    if ((b & 0x80) == 0) return v;
  }
  throw OutOfStep("a broken number at byte " + std::to_string(at));
}

uint64_t RecordReader::Count(uint64_t most, const std::string& what) {
  std::size_t at = pos_;
  uint64_t n = Varint();
  if (n > most) throw RefusedAt(at, std::to_string(n) + " " + what);
  return n;
}

uint32_t RecordReader::U32() {
  uint32_t v = 0;
  for (int shift = 0; shift < 32; shift += 8) v |= static_cast<uint32_t>(Byte()) << shift;
  return v;
}

std::vector<uint8_t> RecordReader::Bytes() {
  uint64_t n = Varint();
  // The first test must come before the cast and the sum: it keeps a huge length from being cut
  // down to size_t or wrapping pos_ + n. The copy is made only once all n bytes are there, so a
  // false length alone allocates nothing.
  if (n > SIZE_MAX - pos_ || !Has(static_cast<std::size_t>(n)))
    throw RecordEnds("the record ends inside a block at byte " + std::to_string(pos_));
  std::vector<uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                           bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
  pos_ += n;
  return out;
}

std::string RecordReader::Text() {
  auto b = Bytes();
  return {b.begin(), b.end()};
}

// The byte counts must match what RecordingBackend writes for each tag. Seed shares the loop of
// Time because both take 4 bytes. Params, File, Language and End fall to the default, with nothing
// read.
bool RecordReader::SkipPayload(Tag tag) {
  switch (tag) {
    case Tag::Seed:
    case Tag::Time: for (int i = 0; i < 4; ++i) Byte(); return true;
    case Tag::Mode: for (int i = 0; i < 3; ++i) Byte(); return true;
    case Tag::NoKeys: Varint(); return true;
    case Tag::KeyReady:
    case Tag::Closed: return true;
    case Tag::Key:
    case Tag::Signal: Byte(); return true;
    default: return false;
  }
}

FileSnapshot RecordReader::File() {
  FileSnapshot s;
  s.name = Text();
  uint8_t present = Byte();
  if (present > 1) throw Refused("a file that is neither there nor missing");
  s.present = present == 1;
  s.bytes = Bytes();
  return s;
}

RecordedEnd RecordReader::End() {
  RecordedEnd end;
  uint32_t code = U32();
  // The code is compared unsigned, so a negative one is refused too: -1 is stored as 4294967295.
  if (code > 255) throw Refused("an exit code of " + std::to_string(code));
  end.exitCode = static_cast<int>(code);
  int rows = Byte();
  // Checked before Reset and the cell loop, which both rely on the row count.
  if (!IsScreenRowCount(rows)) throw Refused("a last screen of " + std::to_string(rows) + " rows");
  end.screen.Reset(rows);
  for (int y = 1; y <= rows; ++y)
    for (int x = 1; x <= TextScreen::kColumns; ++x) {
      uint8_t ch = Byte();
      end.screen.Poke(x, y, Cell{ch, Byte()});
    }
  // A file takes at least 3 bytes: the length of its name, the present flag and its size. With 30
  // bytes left, a count above 10 is refused before any file is read.
  for (uint64_t n = Count(Left() / 3, "files"); n > 0; --n) end.files.push_back(File());
  return end;
}

OutOfStep RecordReader::Refused(const std::string& what) const {
  return OutOfStep("the record holds " + what + ", which the game cannot have written, before byte " +
                   std::to_string(pos_));
}

OutOfStep RecordReader::RefusedAt(std::size_t at, const std::string& what) {
  return OutOfStep("the record holds " + what + " at byte " + std::to_string(at) +
                   ", which the game cannot have written");
}

}  // namespace pc::rec
