// The orderly end: the last save, the farewell texts and exit codes, and the
// end at a signal.
#include <filesystem>
#include <string>
#include <vector>

#include "data_file/exit_program.h"
#include "data_file/honour_entry.h"
#include "data_file/score_file.h"
#include "frame/frame_test.h"
#include "platform/console.h"
#include "platform/record_file.h"
#include "state/texts.h"

namespace zirbelot {

namespace {

// Checks what the program leaves behind when it ends: the data file, the terminal mode, the
// printed text, the bell and the exit code. ExitTest loads a fresh file and then enters 777 points
// in memory only, so 777 in the file afterwards proves a save and 0 proves that none took place.
// Its tests call the ending functions directly, while the SignalRun tests run the whole program
// and interrupt it at a wait.
const std::string kNormal = "☺ ZIRBELOT ☺\n\nBis bald - auf eine neue heiße ZIRBELOT-Runde!\n\n";
const std::string kFileError = "☺ ZIRBELOT ☺\n\nAbnormaler Programmabbruch!\nFehler mit ZIRBELOT.DAT\n\n";

class ExitTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ReadyForTheDataFile();
    StartMode = pc::kModeHost;
    LoadScoreFile();
    // Has to come after LoadScoreFile, which fills ScoreFile from the file; the file itself still
    // holds 0 points at this place.
    InsertHonourEntry(ScoreFile, 2, 1, Name("ZORA"), 777);  // a change since the last save
  }

  // Reads the file again, not the record in memory, which holds 777 from the start.
  uint16_t SavedPoints() const { return FileRecord().honourPoints[2][1]; }

  int Exit(int code) {
    return ExitCodeOf([code] { ExitProgram(code); });
  }
};

TEST_F(ExitTest, ANormalEndSavesRestoresTheModeAndSaysGoodbye) {
  EXPECT_EQ(Exit(0), 0);
  EXPECT_EQ(SavedPoints(), 777);
  EXPECT_EQ(backend.CurrentMode(), pc::kModeHost);
  EXPECT_EQ(backend.Transcript(), kNormal);
  EXPECT_EQ(backend.Bells(), 0);
}

TEST_F(ExitTest, AFailedWriteOrCloseAtTheEndIsRetriedAfterTheBox) {
  for (const char* op : {"write", "close"}) {
    SCOPED_TRACE(op);
    UseRows(50);
    pc::InjectFileFault(op, 101);
    // The key must be queued before Exit, because the box waits for it inside that call. The fault
    // strikes once, so one key is enough.
    Later({"x"});
    std::string shown;
    backend.OnWait([&] { shown = Text(27, 23, 15); });
    EXPECT_EQ(Exit(0), 0);
    EXPECT_EQ(shown, "DATEIFEHLER 101");
    EXPECT_EQ(SavedPoints(), 777);
  }
}

// A reopen that fails shows its own code in the box: a key tries again, Esc
// ends as after any file error, without a save.
TEST_F(ExitTest, AFileThatCannotBeReopenedShowsTheBoxWithItsCode) {
  // Esc has to come first: it leaves 0 points in the file, which the retry with "x" then changes
  // to 777. In the other order the check for 0 would fail.
  for (const char* key : {"\x1b", "x"}) {
    SCOPED_TRACE(key);
    bool retried = key[0] == 'x';
    std::vector<uint8_t> before = DataFile();
    pc::InjectFileFault("open", 5);
    Later({key});
    WatchBoxes();
    boxes.clear();
    EXPECT_EQ(Exit(0), retried ? 0 : 5);
    EXPECT_EQ(boxes, std::vector<std::string>{"DATEIFEHLER 5   "});
    EXPECT_EQ(SavedPoints(), retried ? 777 : 0);
    if (!retried) {
      EXPECT_EQ(DataFile(), before);
    }
    // The transcript grows over both rounds, so only its end belongs to this one.
    EXPECT_TRUE(backend.Transcript().ends_with(retried ? kNormal : kFileError)) << backend.Transcript();
  }
}

TEST_F(ExitTest, AfterAFileErrorNothingIsSavedAndTheBellFollowsTheSound) {
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound);
    SoundOn = sound;
    // Bells and transcript add up over the rounds, so each round compares with what was there
    // before it.
    int bells = backend.Bells();
    std::size_t said = backend.Transcript().size();
    EXPECT_EQ(Exit(5), 5);
    EXPECT_EQ(SavedPoints(), 0);
    EXPECT_EQ(backend.Bells() - bells, sound ? 1 : 0);
    EXPECT_EQ(backend.Transcript().substr(said), kFileError);
  }
}

TEST_F(ExitTest, ASignalSavesOnceWithoutBoxesAndRestoresTheMode) {
  SaveAndRestoreOnSignal();
  EXPECT_EQ(SavedPoints(), 777);
  EXPECT_EQ(backend.CurrentMode(), pc::kModeHost);
  EXPECT_EQ(backend.Transcript(), "");

  // Now memory holds 778 and the file 777. If the file still has 777 after the failed write, the
  // save was not repeated and the earlier record survived.
  ScoreFile.honourPoints[2][1] = 778;
  pc::InjectFileFault("write", 101);
  SaveAndRestoreOnSignal();  // no box, no key
  EXPECT_EQ(SavedPoints(), 777);
}

// The line left for stderr: the data file's path and the reason of its last
// failure, in the game's language; an injected fault has no reason beyond
// the box's code. Nothing after an end whose save worked.
TEST_F(ExitTest, AFailureAtTheEndLeavesALineNamingTheFile) {
  const std::string path = (std::filesystem::current_path() / kDataFileName).string();
  struct Case {
    Language language;
    bool signal;
    const char* fault;
    std::string note;
  };
  const std::vector<Case> cases = {
      {Language::German, false, "open", "Fehler mit " + path + ": DATEIFEHLER 5"},
      {Language::English, false, "open", "Error with " + path + ": FILE ERROR 5"},
      {Language::German, true, "write", path + " nicht gesichert: DATEIFEHLER 101"},
      {Language::English, true, "write", path + " not saved: FILE ERROR 101"},
      {Language::German, true, nullptr, ""},
      {Language::German, false, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    GameLanguage = c.language;
    if (c.fault != nullptr) pc::InjectFileFault(c.fault, c.signal ? 101 : 5);
    if (c.signal) {
      SaveAndRestoreOnSignal();
    } else {
      Later({"\x1b"});
      Exit(0);
    }
    EXPECT_EQ(TakeExitNote(), c.note);
    EXPECT_EQ(TakeExitNote(), "");
  }
  GameLanguage = Language::German;
}

using SignalRun = FrameTest;

TEST_F(SignalRun, ASignalBeforeTheFileIsLoadedLeavesTheFileAlone) {
  // Loading would rebuild a file of three bytes as a full record, so unchanged bytes show that it
  // was neither loaded nor saved.
  WriteDataFile({1, 2, 3});
  backend.InterruptAtNextWait(2);  // during the delay measurement
  EXPECT_THROW(Run(), pc::Interrupted);
  EXPECT_EQ(DataFile(), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(backend.CurrentMode(), pc::kModeHost);
}

TEST_F(SignalRun, ASignalInTheGameSavesTheRecordAndGivesTheTerminalBack) {
  backend.OnWait([this] {
    // The callback runs at each wait. It does nothing until the file is loaded, and once the 55
    // points are entered it neither enters them again nor asks for a second interrupt.
    if (!ScoreFileLoaded() || ScoreFile.honourPoints[1][1] == 55) return;
    InsertHonourEntry(ScoreFile, 1, 1, Name("ANNA"), 55);  // as a results screen would have it
    backend.InterruptAtNextWait(15);
  });
  EXPECT_THROW(Run({"TEXT"}), pc::Interrupted);
  EXPECT_EQ(DataFile().size(), 1712u);
  EXPECT_EQ(FileRecord().honourPoints[1][1], 55);
  EXPECT_EQ(backend.CurrentMode(), pc::kModeHost);
}

}  // namespace

}  // namespace zirbelot
