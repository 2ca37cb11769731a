// After the screen: the data file written with the new entries (and retried
// when the write fails), and the delay scale measured again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/record_file.h"
#include "results/results.h"
#include "results_test.h"

namespace zirbelot {

namespace {

class ResultsSave : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    Settings.level = 2;
    SetWorm(1, KindHuman, "ANNA", 777);
    SetWorm(2, KindHuman, "ZORA", 777);
    SetWorm(3, KindComputer, "", 9999);
  }

  static std::string Header() {
    return std::string("\x0D" "ZIRBELOT DATENFILE" "\x0D\x0A" "(c) ") +
           "HOLDEN*Quarzlicht-Spielwerk,ober.kamp" + "\x0D\x0A\x07\x1A" "&";
  }

  // The name of level l, place p, as the file holds it: length byte and text.
  std::string NameInFile(const std::vector<uint8_t>& bytes, int l, int p) {
    std::size_t at = 68 + 160 * (l - 1) + 16 * (p - 1);
    return {bytes.begin() + static_cast<long>(at) + 1,
            bytes.begin() + static_cast<long>(at) + 1 + bytes[at]};
  }
  int PointsInFile(const std::vector<uint8_t>& bytes, int l, int p) {
    std::size_t at = 1508 + 20 * (l - 1) + 2 * (p - 1);
    return bytes[at] | bytes[at + 1] << 8;
  }

  void ExpectEntriesInFile() {
    std::vector<uint8_t> bytes = DataFile();
    ASSERT_EQ(bytes.size(), 1712u);
    EXPECT_EQ(bytes[0], 67);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 68), Header());
    EXPECT_EQ(NameInFile(bytes, 2, 1), "ZORA");
    EXPECT_EQ(NameInFile(bytes, 2, 2), "ANNA");
    EXPECT_EQ(PointsInFile(bytes, 2, 1), 777);
    EXPECT_EQ(PointsInFile(bytes, 2, 2), 777);
    EXPECT_EQ(NameInFile(bytes, 2, 3), "");  // the computer worm stays out
    EXPECT_EQ(NameInFile(bytes, 1, 1), "");
    EXPECT_EQ(NameInFile(bytes, 3, 1), "");
  }
};

TEST_F(ResultsSave, WritesTheNewEntriesToTheDataFile) {
  ShowResults();
  ExpectEntriesInFile();
}

TEST_F(ResultsSave, AFailedWriteShowsTheBoxAndTheRetryWritesTheSameRecord) {
  pc::InjectFileFault("write", pc::kErrWrite);
  backend.KeysAt(backend.NowMs() + 1, "x");  // after the box has flushed the keys
  ShowResults();
  EXPECT_EQ(Text(27, 23, 15), "DATEIFEHLER 101");
  EXPECT_EQ(backend.KeysLeft(), 0u);
  ExpectEntriesInFile();
}

struct ScaleCase {
  double before;
  double after;
  uint64_t elapsedMs;  // the measurement's second plus the extra wait
};

class DelayRemeasure : public ResultsTest, public ::testing::WithParamInterface<ScaleCase> {};

// The scripted clock makes every measurement exactly 1.0.
TEST_P(DelayRemeasure, AdoptsOnlyFarOffValuesAndWaitsOutASlowDelay) {
  DelayScale = GetParam().before;
  uint64_t start = backend.NowMs();
  ShowResults();
  EXPECT_DOUBLE_EQ(DelayScale, GetParam().after);
  EXPECT_EQ(backend.NowMs() - start, GetParam().elapsedMs);
}

INSTANTIATE_TEST_SUITE_P(Cases, DelayRemeasure,
                         ::testing::Values(ScaleCase{1.0, 1.0, 1000}, ScaleCase{1.5, 1.5, 1450},
                                           ScaleCase{3.0, 3.0, 2800}, ScaleCase{3.01, 1.0, 1000},
                                           ScaleCase{0.25, 0.25, 1000},
                                           ScaleCase{1.0005, 1.0005, 1000},
                                           ScaleCase{1.001, 1.001, 1001}));

}  // namespace

}  // namespace zirbelot
