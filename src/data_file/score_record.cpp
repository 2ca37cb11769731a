// The data file's record: its byte layout, the identification header and the
// record of a fresh file.
#include "data_file/score_record.h"
#include "screen/key_codes.h"

#include <array>
#include <string>
#include <string_view>

namespace zirbelot {

namespace {

// Turns the data file's record into its fixed run of bytes and back, and tells by the header
// whether such bytes belong to the game. Encoding and decoding use the same offset helpers, so a
// change of layout must be made in both, or files already written are misread. ExpectedHeader is
// shared state: BuildExpectedHeader fills it from MakerLine, and must have run before
// FreshScoreRecord copies it or IsGameFile compares with it.
constexpr std::size_t kHeaderAt = 0;     // length byte, then 67 characters
constexpr std::size_t kNamesAt = 68;     // 9 levels x 10 places x 16 bytes
constexpr std::size_t kPointsAt = 1508;  // 9 levels x 10 places x 2 bytes
constexpr std::size_t kKeysAt = 1688;    // 3 worms x (4 codes, 4 flags)
// The blocks follow each other without gaps: 68 + 1440 + 180 + 24 = 1712. A block that grows must
// move the offsets behind it.
static_assert(kKeysAt + 3 * 8 == kScoreRecordSize);

// Level and place count from 1. Level 2, place 3 has its name at 68 + 160 + 32 = 260 and its
// points at 1508 + 20 + 4 = 1532.
constexpr std::size_t NameAt(int level, int place) {
  return kNamesAt + 160u * static_cast<std::size_t>(level - 1) + 16u * static_cast<std::size_t>(place - 1);
}
constexpr std::size_t PointsAt(int level, int place) {
  return kPointsAt + 20u * static_cast<std::size_t>(level - 1) + 2u * static_cast<std::size_t>(place - 1);
}
constexpr std::size_t KeysAt(int worm) { return kKeysAt + 8u * static_cast<std::size_t>(worm - 1); }

template <std::size_t N>
void PutString(ScoreBytes& out, std::size_t at, const ShortString<N>& s) {
  out[at] = s.length;
  // All N characters are written, not just the first `length`, so that the field keeps its width
  // of N + 1 bytes.
  for (std::size_t i = 0; i < N; ++i) out[at + 1 + i] = static_cast<uint8_t>(s.chars[i]);
}

// A stored length above N yields `tooLong` characters (N or 0).
template <std::size_t N>
ShortString<N> GetString(std::span<const uint8_t, kScoreRecordSize> in, std::size_t at, std::size_t tooLong) {
  // `tooLong` must not exceed N, or the view would run past the field. With N = 15 a stored 200
  // becomes 15; in the header a stored 68 becomes 0.
  std::size_t length = in[at] <= N ? in[at] : tooLong;
  return ShortString<N>(std::string_view(reinterpret_cast<const char*>(&in[at + 1]), length));
}

// One flag serves all four codes; FreshScoreRecord copies it to each direction.
struct DefaultKeys {
  std::array<uint8_t, 4> code;
  bool extended;
};
// Worm 1 the cursor keys, worm 2 E S F D, worm 3 I J L K: up, left, right, down.
constexpr std::array<DefaultKeys, 3> kDefaultKeys = {{
    {{key::CursorUp, key::CursorLeft, key::CursorRight, key::CursorDown}, true},
    {{'E', 'S', 'F', 'D'}, false},
    {{'I', 'J', 'L', 'K'}, false},
}};

}  // namespace

ScoreBytes EncodeScoreRecord(const ScoreRecord& record) {
  ScoreBytes out{};
  PutString(out, kHeaderAt, record.header);
  // Indices start at 1 throughout, so element 0 of the lists never reaches the file.
  for (int l = 1; l <= 9; ++l)
    for (int p = 1; p <= 10; ++p) {
      PutString(out, NameAt(l, p), record.honourNames[l][p]);
      uint16_t points = record.honourPoints[l][p];
      // Low byte first, whatever the machine's own order: 1000 (3E8h) is stored as E8h 03h.
      out[PointsAt(l, p)] = static_cast<uint8_t>(points & 0xFF);
      out[PointsAt(l, p) + 1] = static_cast<uint8_t>(points >> 8);
    }
  for (int q = 1; q <= 3; ++q)
    for (int d = 1; d <= 4; ++d) {
      out[KeysAt(q) + static_cast<std::size_t>(d - 1)] = record.keyMap[q].code[d];
      out[KeysAt(q) + 4 + static_cast<std::size_t>(d - 1)] = record.keyMap[q].extended[d] ? 1 : 0;
    }
  return out;
}

ScoreRecord DecodeScoreRecord(std::span<const uint8_t, kScoreRecordSize> in) {
  ScoreRecord record;
  record.header = GetString<67>(in, kHeaderAt, 0);
  for (int l = 1; l <= 9; ++l)
    for (int p = 1; p <= 10; ++p) {
      record.honourNames[l][p] = GetString<15>(in, NameAt(l, p), 15);
      record.honourPoints[l][p] = static_cast<uint16_t>(in[PointsAt(l, p)] | in[PointsAt(l, p) + 1] << 8);
    }
  for (int q = 1; q <= 3; ++q)
    for (int d = 1; d <= 4; ++d) {
      record.keyMap[q].code[d] = in[KeysAt(q) + static_cast<std::size_t>(d - 1)];
      // A flag byte other than 0 reads as true, but is written back as 1.
      record.keyMap[q].extended[d] = in[KeysAt(q) + 4 + static_cast<std::size_t>(d - 1)] != 0;
    }
  return record;
}

bool IsGameFile(uint32_t records, const ScoreRecord& first) {
  return records == 1 && first.header == ExpectedHeader;
}

bool IsGameFileContent(uint64_t size, std::span<const uint8_t> firstBytes) {
  // The division ignores a partial record at the end: 1712 to 3423 bytes count as one record, 3424
  // as two. The second test is needed because first<>() requires that many bytes to be present.
  if (size / kScoreRecordSize != 1 || firstBytes.size() < kScoreRecordSize) return false;
  return IsGameFile(1, DecodeScoreRecord(firstBytes.first<kScoreRecordSize>()));
}

void BuildExpectedHeader() {
  // 25 characters before the maker line, its 37 and the 5 after it make the 67 of the header
  // field.
  std::string header = "\x0D" "ZIRBELOT DATENFILE" "\x0D\x0A" "(c) ";
  header += MakerLine.View();
  header += "\x0D\x0A\x07\x1A" "&";
  ExpectedHeader.Assign(header);
}

void FreshScoreRecord() {
  ScoreFile = ScoreRecord{};
  ScoreFile.header = ExpectedHeader;
  for (int q = 1; q <= 3; ++q)
    for (int d = 1; d <= 4; ++d) {
      // The tables count from 0, worms and directions from 1: worm 2, direction 3 takes
      // kDefaultKeys[1].code[2], the F for right.
      KeyMap[q].code[d] = kDefaultKeys[static_cast<std::size_t>(q - 1)].code[static_cast<std::size_t>(d - 1)];
      KeyMap[q].extended[d] = kDefaultKeys[static_cast<std::size_t>(q - 1)].extended;
    }
}

}  // namespace zirbelot
