// Games recorded by playing the real binary, replayed headless: each must end
// with the recorded exit code, the recorded last screen (kept beside the record
// as a text dump with attributes) and the recorded bytes of the data file.
// ZIRBELOT_UPDATE_REPLAYS=1 writes the dump and the data file anew from the
// closing event of each record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/game_records.h"
#include "platform/recording/replay_backend.h"
#include "platform/picture/screen_dump.h"
#include "platform/scripted/scripted_backend.h"

namespace zirbelot {

namespace {

namespace fs = std::filesystem;

const fs::path kReplays = fs::path(ZIRBELOT_SOURCE_DIR) / "tests" / "replays";

std::vector<uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Text(const fs::path& path) {
  auto b = Bytes(path);
  return {b.begin(), b.end()};
}

void WriteReferences(const fs::path& record) {
  pc::ScriptedBackend sink(50, 0);
  pc::rec::ReplayBackend replay(sink, pc::rec::ReadWholeFile(record.string()));
  ASSERT_TRUE(replay.End().has_value());
  std::ofstream(fs::path(record).replace_extension(".screen")) << pc::ScreenDump(replay.End()->screen);
  const auto& data = replay.End()->files.at(0).bytes;
  std::ofstream(fs::path(record).replace_extension(".dat"), std::ios::binary)
      .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

std::vector<fs::path> Records() {
  std::vector<fs::path> records;
  for (const auto& entry : fs::directory_iterator(kReplays))
    if (entry.path().extension() == ".rec") records.push_back(entry.path());
  return records;
}

TEST(RecordedGames, ReplayToTheRecordedEnd) {
  auto records = Records();
  ASSERT_FALSE(records.empty());
  for (const auto& record : records) {
    SCOPED_TRACE(record.filename().string());
    if (std::getenv("ZIRBELOT_UPDATE_REPLAYS")) WriteReferences(record);
    pc::ScriptedBackend headless(50, 0);
    headless.SetIdleLimitMs(UINT64_MAX);
    ReplayOutcome r = RunReplay(headless, pc::rec::ReadWholeFile(record.string()));
    EXPECT_TRUE(r.recordedEnd);
    EXPECT_TRUE(r.matches);
    EXPECT_EQ(r.outcome.code, 0);
    EXPECT_EQ(pc::ScreenDump(r.screen), Text(fs::path(record).replace_extension(".screen")));
    ASSERT_EQ(r.files.size(), 1u);
    EXPECT_EQ(r.files[0].bytes, Bytes(fs::path(record).replace_extension(".dat")));
  }
}

TEST(RecordedGames, AReplayOutOfStepStopsWithThePosition) {
  auto record = pc::rec::ReadWholeFile(Records().front().string());
  // Drop the tenth key from the record: from there on the game asks for
  // something else than the record holds.
  pc::rec::RecordReader reader(record);
  reader.Header();
  reader.Byte();  // the parameters
  for (uint64_t n = reader.Varint(); n > 0; --n) reader.Text();
  while (reader.PeekTag() == pc::rec::Tag::File) {
    reader.Byte();
    reader.File();
  }
  std::size_t keyAt = 0;
  for (int keys = 0; keys < 10;) {
    keyAt = reader.Position();
    auto tag = static_cast<pc::rec::Tag>(reader.Byte());
    ASSERT_TRUE(reader.SkipPayload(tag));
    if (tag == pc::rec::Tag::Key) ++keys;
  }
  record.erase(record.begin() + static_cast<std::ptrdiff_t>(keyAt), record.begin() + static_cast<std::ptrdiff_t>(keyAt + 2));
  pc::ScriptedBackend headless(50, 0);
  headless.SetIdleLimitMs(UINT64_MAX);
  try {
    RunReplay(headless, record);
    FAIL() << "the replay did not notice";
  } catch (const pc::rec::OutOfStep& e) {
    EXPECT_NE(std::string(e.what()).find("byte"), std::string::npos) << e.what();
  }
}

// The position of the first event with `tag` after the start of the record,
// and the position of its payload.
std::pair<std::size_t, std::size_t> FindEvent(const std::vector<uint8_t>& record, pc::rec::Tag wanted,
                                              int skip = 0) {
  pc::rec::RecordReader reader(record);
  reader.Header();
  reader.Byte();
  for (uint64_t n = reader.Varint(); n > 0; --n) reader.Text();
  while (reader.PeekTag() == pc::rec::Tag::File) {
    reader.Byte();
    reader.File();
  }
  for (;;) {
    std::size_t at = reader.Position();
    auto tag = static_cast<pc::rec::Tag>(reader.Byte());
    if (tag == wanted && skip-- == 0) return {at, reader.Position()};
    EXPECT_TRUE(reader.SkipPayload(tag));
  }
}

std::string ReplayFailure(const std::vector<uint8_t>& record) {
  pc::ScriptedBackend headless(50, 0);
  headless.SetIdleLimitMs(UINT64_MAX);
  try {
    RunReplay(headless, record);
  } catch (const pc::rec::OutOfStep& e) {
    return e.what();
  }
  return "no complaint";
}

// Damaged records stop the replay at the value that does not fit, instead of
// building a level on a field of no rows or raising a signal the game never
// records. The same damaged records seed the replay fuzz target.
TEST(RecordedGames, ADamagedRecordStopsAtTheFirstValueThatDoesNotFit) {
  auto record = pc::rec::ReadWholeFile(Records().front().string());
  // The first mode event is the game's text mode, which sizes the field.
  std::size_t rowsAt = FindEvent(record, pc::rec::Tag::Mode).second + 2;
  for (uint8_t rows : {0, 1, 24, 51}) {
    auto damaged = record;
    damaged[rowsAt] = rows;
    EXPECT_NE(ReplayFailure(damaged).find(std::to_string(rows) + " rows"), std::string::npos) << int(rows);
  }
  std::size_t keyAt = FindEvent(record, pc::rec::Tag::Key, 9).first;
  for (uint8_t sig : {19, 11, 9, 0}) {
    auto damaged = record;
    uint8_t signal[] = {static_cast<uint8_t>(pc::rec::Tag::Signal), sig};
    damaged.insert(damaged.begin() + static_cast<std::ptrdiff_t>(keyAt), std::begin(signal), std::end(signal));
    EXPECT_NE(ReplayFailure(damaged).find("signal " + std::to_string(sig)), std::string::npos) << int(sig);
  }
}

std::vector<uint8_t> Varint(uint64_t v) {
  std::vector<uint8_t> out;
  for (; v >= 0x80; v >>= 7) out.push_back(static_cast<uint8_t>(v | 0x80));
  out.push_back(static_cast<uint8_t>(v));
  return out;
}

// The record with the varint at `at` replaced by the bytes `with`.
std::vector<uint8_t> WithVarintAt(std::vector<uint8_t> record, std::size_t at, const std::vector<uint8_t>& with) {
  std::size_t end = at;
  while (record[end] & 0x80) ++end;
  record.erase(record.begin() + static_cast<std::ptrdiff_t>(at), record.begin() + static_cast<std::ptrdiff_t>(end + 1));
  record.insert(record.begin() + static_cast<std::ptrdiff_t>(at), with.begin(), with.end());
  return record;
}

// A count or run out of range is refused where it stands, before the game
// plays a single step of it: a run of 2^62 "no key" answers would keep a
// replay busy for ever.
TEST(RecordedGames, ACountOutOfRangeIsRefusedAtItsByte) {
  auto record = pc::rec::ReadWholeFile(Records().front().string());
  const std::size_t paramsAt = std::strlen(pc::rec::kMagic) + 2;  // after the version and the tag
  const std::size_t noKeysAt = FindEvent(record, pc::rec::Tag::NoKeys).second;
  struct Case {
    const char* what;
    std::size_t at;
    std::vector<uint8_t> count;
    const char* says;
  };
  const Case cases[] = {
      {"2^62 answers without a key", noKeysAt, Varint(uint64_t{1} << 62), "4611686018427387904 \"no key\""},
      {"one answer more than an event holds", noKeysAt, Varint(pc::rec::kMostNoKeys + 1), "\"no key\" answers in one run"},
      {"a run longer than the game waited", noKeysAt, Varint(pc::rec::kMostNoKeys), "past a second of delays"},
      {"a number of more than 64 bits", noKeysAt, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02}, "a broken number"},
      {"more parameters than the record has bytes", paramsAt, Varint(uint64_t{1} << 40), "parameters"},
  };
  for (const Case& c : cases) {
    std::string failure = ReplayFailure(WithVarintAt(record, c.at, c.count));
    EXPECT_NE(failure.find(c.says), std::string::npos) << c.what << ": " << failure;
    EXPECT_NE(failure.find("at byte " + std::to_string(c.at)), std::string::npos) << c.what << ": " << failure;
  }
}

}  // namespace

}  // namespace zirbelot
