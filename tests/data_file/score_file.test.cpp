// The data file: its bytes, loading with creation and silent rebuilds, saving,
// and the file-error box with its retry.
#include <filesystem>
#include <string>
#include <vector>

#include "data_file/honour_entry.h"
#include "data_file/score_file.h"
#include "frame/frame_test.h"
#include "platform/console.h"
#include "platform/record_file.h"

namespace zirbelot {

namespace {

using Bytes = std::vector<uint8_t>;

// The file a fresh start writes, put together byte by byte.
Bytes FreshBytes() {
  Bytes b(1712, 0);
  const std::string header =
      "\rZIRBELOT DATENFILE\r\n(c) HOLDEN*Quarzlicht-Spielwerk,ober.kamp\r\n\x07\x1A&";
  b[0] = 67;
  for (std::size_t i = 0; i < header.size(); ++i) b[1 + i] = static_cast<uint8_t>(header[i]);
  const uint8_t keys[24] = {0x48, 0x4B, 0x4D, 0x50, 1, 1, 1, 1, 'E', 'S', 'F', 'D',
                            0,    0,    0,    0,    'I', 'J', 'L', 'K', 0, 0, 0, 0};
  for (std::size_t i = 0; i < 24; ++i) b[1688 + i] = keys[i];
  return b;
}

// A valid file with one honour entry (level 3, place 2: "Anna", 1234 points)
// and worm 2 steering with W A D S.
Bytes HonourBytes() {
  Bytes b = FreshBytes();
  std::size_t name = 68 + 160 * 2 + 16 * 1;
  b[name] = 4;
  for (std::size_t i = 0; i < 4; ++i) b[name + 1 + i] = static_cast<uint8_t>("Anna"[i]);
  b[1508 + 20 * 2 + 2 * 1] = 0xD2;
  b[1508 + 20 * 2 + 2 * 1 + 1] = 0x04;
  const char wasd[] = "WADS";
  for (std::size_t i = 0; i < 4; ++i) b[1696 + i] = static_cast<uint8_t>(wasd[i]);
  return b;
}

class ScoreFileTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ReadyForTheDataFile();
    pc::SetTextAttr(0);  // black text, as during start-up
  }

  bool HonoursLoaded() const {
    return ScoreFile.honourNames[3][2] == std::string_view("Anna") && ScoreFile.honourPoints[3][2] == 1234 &&
           KeyMap[2].code[1] == 'W';
  }

  int LoadExitCode() {
    return ExitCodeOf([] { LoadScoreFile(); });
  }
};

TEST_F(ScoreFileTest, WithoutAFileAFreshOneIsMadeSilently) {
  WatchBoxes();
  LoadScoreFile();
  EXPECT_EQ(DataFile(), FreshBytes());
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(KeyMap[1].code[1], 0x48);
  EXPECT_TRUE(KeyMap[1].extended[4]);
  EXPECT_EQ(KeyMap[2].code[2], 'S');
  EXPECT_FALSE(KeyMap[2].extended[2]);
}

TEST_F(ScoreFileTest, AFileOfOneRecordWithTheHeaderIsReadAndKept) {
  for (std::size_t size : {1712u, 2000u, 3423u}) {
    SCOPED_TRACE(size);
    Bytes file = HonourBytes();
    file.resize(size, 0xAA);
    WriteDataFile(file);
    FreshScoreRecord();
    LoadScoreFile();
    EXPECT_TRUE(HonoursLoaded());
    EXPECT_EQ(DataFile(), file);
  }
}

TEST_F(ScoreFileTest, AFileOfAnotherSizeIsRebuiltSilently) {
  WatchBoxes();
  for (std::size_t size : {0u, 1u, 67u, 1711u, 3424u, 5136u}) {
    SCOPED_TRACE(size);
    Bytes file = HonourBytes();
    file.resize(size, 0);
    WriteDataFile(file);
    FreshScoreRecord();
    LoadScoreFile();
    EXPECT_EQ(DataFile(), FreshBytes());
    EXPECT_EQ(ScoreFile.honourPoints[3][2], 0);
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ScoreFileTest, AHeaderThatDiffersInOneByteIsRebuilt) {
  // The length byte, the title, the maker line, the closing "&".
  for (std::size_t at : {0u, 1u, 5u, 30u, 60u, 67u}) {
    for (int delta : {1, -1}) {
      SCOPED_TRACE(testing::Message() << "byte " << at << " delta " << delta);
      Bytes file = HonourBytes();
      file[at] = static_cast<uint8_t>(file[at] + delta);
      WriteDataFile(file);
      FreshScoreRecord();
      LoadScoreFile();
      EXPECT_EQ(DataFile(), FreshBytes());
      EXPECT_FALSE(HonoursLoaded());
    }
  }
}

TEST_F(ScoreFileTest, DecodingReadsTheFieldsAndTakesAnyBytes) {
  Bytes b = HonourBytes();
  std::size_t name = 68 + 160 * 8 + 16 * 9;  // level 9, place 10
  b[name] = 200;                             // longer than a name can be
  for (std::size_t i = 0; i < 15; ++i) b[name + 1 + i] = static_cast<uint8_t>('A' + i);
  b[1508 + 20 * 8 + 2 * 9] = 0x34;
  b[1508 + 20 * 8 + 2 * 9 + 1] = 0x12;
  b[1704 + 4] = 2;  // worm 3's first flag: any non-zero byte counts as set
  ScoreBytes bytes;
  std::copy(b.begin(), b.end(), bytes.begin());
  ScoreRecord r = DecodeScoreRecord(bytes);
  EXPECT_EQ(r.honourNames[9][10].View(), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(r.honourPoints[9][10], 0x1234);
  EXPECT_EQ(r.honourNames[3][2].View(), "Anna");
  EXPECT_TRUE(r.keyMap[3].extended[1]);
  EXPECT_FALSE(r.keyMap[3].extended[2]);
  EXPECT_EQ(r.header.View(), ExpectedHeader.View());

  ScoreBytes again = EncodeScoreRecord(r);
  EXPECT_EQ(again[name], 15);
  EXPECT_EQ(again[1704 + 4], 1);
  EXPECT_EQ(DecodeScoreRecord(again).honourNames, r.honourNames);
}

TEST_F(ScoreFileTest, AHeaderLengthAbove67IsNoHeader) {
  Bytes b = HonourBytes();
  b[0] = 68;
  ScoreBytes bytes;
  std::copy(b.begin(), b.end(), bytes.begin());
  EXPECT_TRUE(DecodeScoreRecord(bytes).header.Empty());
}

TEST_F(ScoreFileTest, TheBoxShowsTheCodeAndRetriesAfterAKey) {
  pc::InjectFileFault("open", 5);
  Later({"x"});
  std::vector<pc::Cell> box;
  backend.OnWait([&] {
    if (box.empty() && BoxLine().rfind("DATEIFEHLER", 0) == 0)
      for (int y = 20; y <= 31; ++y)
        for (int x = 24; x <= 57; ++x) box.push_back(At(x, y));
  });
  LoadScoreFile();
  EXPECT_EQ(DataFile(), FreshBytes());
  ASSERT_FALSE(box.empty());
  auto cell = [&](int x, int y) { return box[static_cast<std::size_t>((y - 20) * 34 + (x - 24))]; };
  auto text = [&](int x, int y, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(cell(x + i, y).ch);
    return s;
  };
  EXPECT_EQ(text(25, 23, 31), "  DATEIFEHLER 5" + std::string(16, ' '));
  EXPECT_EQ(text(27, 25, 15), "\xFE Beheben, dann");
  EXPECT_EQ(text(29, 26, 15), "beliebige Taste");
  EXPECT_EQ(text(27, 27, 11), "\xFE ESC: Ende");
  EXPECT_EQ(cell(27, 23).attr, 0x40);  // black text on red
  EXPECT_EQ(cell(25, 21).attr, 0x44);  // the red block, rows 21..29
  EXPECT_EQ(cell(55, 29).attr, 0x44);
  EXPECT_EQ(cell(24, 25).attr, 0x07);  // outside it the screen as it was
  EXPECT_EQ(cell(56, 21), (pc::Cell{' ', 0x07}));  // no shadow beside the top row
  for (int y = 22; y <= 29; ++y) EXPECT_EQ(cell(56, y), (pc::Cell{0xDB, 0x08})) << y;
  for (int x = 26; x <= 56; ++x) EXPECT_EQ(cell(x, 30), (pc::Cell{0xDB, 0x08})) << x;
  EXPECT_EQ(cell(25, 30).ch, ' ');
}

struct FaultCase {
  const char* op;
  uint16_t code;
  bool fileThere;  // a valid file with honours exists before the start
  std::vector<std::string> boxes;
  bool honoursAfter;
};

class StartUpFault : public ScoreFileTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(StartUpFault, ShowsItsCodesAndEndsWithAValidRecord) {
  const FaultCase& c = GetParam();
  if (c.fileThere) WriteDataFile(HonourBytes());
  pc::InjectFileFault(c.op, c.code);
  Later({"x", "x", "x"});
  WatchBoxes();
  LoadScoreFile();
  EXPECT_EQ(boxes, c.boxes);
  EXPECT_EQ(HonoursLoaded(), c.honoursAfter);
  EXPECT_EQ(DataFile(), c.honoursAfter ? HonourBytes() : FreshBytes());
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartUpFault,
    ::testing::Values(
        FaultCase{"open", 5, true, {"DATEIFEHLER 5   "}, true},
        FaultCase{"open", 3, false, {"DATEIFEHLER 3   "}, false},
        // The record is read again, from the start of the file.
        FaultCase{"read", 100, true, {"DATEIFEHLER 100 "}, true},
        // A size that could not be found does not throw the file away.
        FaultCase{"size", 100, true, {"DATEIFEHLER 100 "}, true},
        // The new file stays empty; the check then finds it too short.
        FaultCase{"write", 101, false, {"DATEIFEHLER 101 "}, false},
        // Creating fails, so writing finds no open file and reopening no file.
        FaultCase{"create", 5, false, {"DATEIFEHLER 5   ", "DATEIFEHLER 103 ", "DATEIFEHLER 2   "}, false}));

TEST_F(ScoreFileTest, AnExtendedKeyOfCode27IsNoEsc) {
  pc::InjectFileFault("open", 5);
  Later({pc::Ext(27)});
  LoadScoreFile();
  EXPECT_EQ(DataFile(), FreshBytes());
}

TEST_F(ScoreFileTest, SavingWritesTheRecordWithTheExpectedHeader) {
  LoadScoreFile();
  InsertHonourEntry(ScoreFile, 9, 1, Name("ZORA"), 0xBEEF);
  ScoreFile.header.Assign("foreign");
  SaveScoreFile();
  Bytes file = DataFile();
  ASSERT_EQ(file.size(), 1712u);
  Bytes fresh = FreshBytes();
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 68), Bytes(fresh.begin(), fresh.begin() + 68));
  EXPECT_EQ(file[1508 + 160], 0xEF);
  EXPECT_EQ(file[1508 + 161], 0xBE);
}

// The box shows the code of the step that failed: a failed reopen its own,
// not that of the steps after it.
TEST_F(ScoreFileTest, SavingRetriesAFailedReopenOrWrite) {
  uint16_t points = 4321;
  struct Case {
    const char* op;
    uint16_t code;
    const char* shown;
  };
  for (auto [op, code, shown] : {Case{"open", 5, "DATEIFEHLER 5   "}, Case{"open", 3, "DATEIFEHLER 3   "},
                                 Case{"write", 101, "DATEIFEHLER 101 "}}) {
    SCOPED_TRACE(op);
    boxes.clear();
    LoadScoreFile();
    InsertHonourEntry(ScoreFile, 1, 1, Name("ANNA"), ++points);
    pc::InjectFileFault(op, code);
    Later({"x"});
    WatchBoxes();
    SaveScoreFile();
    EXPECT_EQ(boxes, std::vector<std::string>{shown});
    EXPECT_EQ(FileRecord().honourPoints[1][1], points);
  }
}

// The data file replaced by a directory after the start: the box shows the
// cause (access denied), not that the file is not open; once the directory
// is gone the retry saves.
TEST_F(ScoreFileTest, ASaveIntoADirectoryShowsTheRealCause) {
  LoadScoreFile();
  InsertHonourEntry(ScoreFile, 1, 1, Name("ANNA"), 4444);
  std::filesystem::remove(dir / "ZIRBELOT.DAT");
  std::filesystem::create_directory(dir / "ZIRBELOT.DAT");
  Later({"x"});
  backend.OnWait([this] {
    if (BoxLine().rfind("DATEIFEHLER", 0) != 0 || !boxes.empty()) return;
    boxes.push_back(BoxLine());
    std::filesystem::remove(dir / "ZIRBELOT.DAT");
  });
  SaveScoreFile();
  EXPECT_EQ(boxes, std::vector<std::string>{"DATEIFEHLER 5   "});
  EXPECT_EQ(FileRecord().honourPoints[1][1], 4444);
}

// Whole runs of the program, which start in the user's own terminal mode.
using ScoreFileRun = FrameTest;

TEST_F(ScoreFileRun, EscInTheBoxEndsTheProgramWithCode5AndABell) {
  WriteDataFile(HonourBytes());
  pc::InjectFileFault("open", 5);
  Later({"\x1b"}, 5000);  // after the delay measurement
  EXPECT_EQ(Run(), 5);
  EXPECT_EQ(backend.Transcript(), "☺ ZIRBELOT ☺\n\nAbnormaler Programmabbruch!\nFehler mit ZIRBELOT.DAT\n\n");
  EXPECT_EQ(backend.Bells(), 1);
  EXPECT_EQ(backend.CurrentMode(), pc::kModeHost);
  EXPECT_EQ(DataFile(), HonourBytes());
}

TEST_F(ScoreFileRun, ADirectoryInThePlaceOfTheFileIsRefused) {
  std::filesystem::create_directory(dir / "ZIRBELOT.DAT");
  WatchBoxes();
  Later({"x", "\x1b"}, 5000);
  EXPECT_EQ(Run(), 5);
  EXPECT_EQ(boxes, std::vector<std::string>{"DATEIFEHLER 5   "});
  EXPECT_EQ(backend.KeysLeft(), 0u);
  EXPECT_EQ(backend.Transcript(), "☺ ZIRBELOT ☺\n\nAbnormaler Programmabbruch!\nFehler mit ZIRBELOT.DAT\n\n");
}

}  // namespace

}  // namespace zirbelot
