// Recording what the platform hands to the game, and playing it back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/random.h"
#include "platform/recording/last_game_screen.h"
#include "platform/recording/record_format.h"
#include "platform/recording/recording_backend.h"
#include "platform/recording/replay_backend.h"
#include "platform/recording/replay_directory.h"
#include "platform/scripted/scripted_backend.h"

namespace {

// A stand-in for a game: everything it does depends on what the platform says.
struct Trace {
  // Keys, random numbers and the clock's second share this one list, so equality also checks their
  // order and how many keys came in each round.
  std::vector<int> values;
  bool operator==(const Trace&) const = default;
};

// Asks the platform for its values in a fixed order, which a replay has to meet call by call. The
// 50 rounds wait 40 each, 2000 in all, so keys set for 200, 1000 or 1500 arrive while the loop
// still polls.
Trace PlayLittleGame() {
  Trace t;
  pc::Randomize();
  pc::SetTextMode(pc::kModeSmallFont);
  t.values.push_back(pc::Screen().Rows());
  pc::Write("x");
  for (int i = 0; i < 50; ++i) {
    while (pc::KeyPressed()) t.values.push_back(pc::ReadKey());
    // Makes the seed visible in the trace: a replay that drew from its own backend's seed would
    // give other numbers.
    t.values.push_back(static_cast<int>(pc::Random(1000)));
    pc::Delay(40);
  }
  t.values.push_back(pc::GetTime().second);
  pc::Write("done");
  pc::Delay(1);
  return t;
}

class Recording : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs that run at the same time from writing to one
    // another's record.
    path_ = std::filesystem::temp_directory_path() / ("zirbelot-rec-" + std::to_string(::getpid()));
  }
  void TearDown() override { std::filesystem::remove(path_); }

  // Plays the game once on `live` and leaves a finished record with exit code 7 at path_. The
  // recorder is local and gone on return, so a test installs another backend before it uses the
  // platform again.
  Trace Record(pc::ScriptedBackend& live) {
    pc::rec::RecordingBackend recorder(live, std::fopen(path_.c_str(), "wb"), {"TEXT"}, {}, "en");
    pc::Install(recorder, {"TEXT"});
    Trace t = PlayLittleGame();
    recorder.Finish(7);
    return t;
  }

  std::filesystem::path path_;
};

TEST_F(Recording, AReplayGivesTheGameTheSameValuesAndEndsOnTheRecordedScreen) {
  pc::ScriptedBackend live(43, 777);
  live.KeysAt(200, "ab");
  // The length 2 is needed: built from the literal alone, the string would end at the zero byte
  // and hold no key.
  live.KeysAt(1500, std::string("\0\x48", 2));
  Trace recorded = Record(live);

  auto bytes = pc::rec::ReadWholeFile(path_);
  // The limit is 8100 bytes. At two bytes a cell, 43 x 80 cells take 6880, which leaves 1220 for
  // the 50 rounds and the rest.
  EXPECT_LT(bytes.size(), 4000u * 2 + 100);  // the 43 x 80 end screen is most of it

  pc::ScriptedBackend headless(25, 1);  // another seed and row count: the record decides
  pc::rec::ReplayBackend replay(headless, bytes);
  EXPECT_EQ(replay.Params(), std::vector<std::string>{"TEXT"});
  EXPECT_EQ(replay.Language(), "en");
  pc::Install(replay, replay.Params());
  EXPECT_THROW(PlayLittleGame(), pc::rec::OutOfStep);  // 25 rows cannot show a 43-row record

  // 50 rows have room for the recorded 43, and seed 1 differs from the recorded 777, so an equal
  // trace must come from the record.
  pc::ScriptedBackend big(50, 1);
  pc::rec::ReplayBackend again(big, bytes);
  pc::Install(again, again.Params());
  EXPECT_EQ(PlayLittleGame(), recorded);
  ASSERT_TRUE(again.End().has_value());
  EXPECT_EQ(again.End()->exitCode, 7);
  for (int y = 1; y <= 43; ++y)
    for (int x = 1; x <= 80; ++x) ASSERT_EQ(again.End()->screen.At(x, y), pc::Screen().At(x, y));
}

TEST_F(Recording, AGameThatAsksForSomethingElseStopsWithThePosition) {
  pc::ScriptedBackend live(50, 5);
  Record(live);
  pc::ScriptedBackend out(50, 5);
  pc::rec::ReplayBackend replay(out, pc::rec::ReadWholeFile(path_));
  pc::Install(replay, {});
  // These two calls repeat the start of the recorded game, so that the replay is still in step
  // when the wrong request comes.
  pc::Randomize();
  pc::SetTextMode(pc::kModeSmallFont);
  try {
    pc::GetTime();  // the record holds a key poll here
    FAIL() << "no complaint";
  } catch (const pc::rec::OutOfStep& e) {
    EXPECT_NE(std::string(e.what()).find("at byte"), std::string::npos);
  }
}

TEST_F(Recording, ARecordCutShortStopsTheReplayWhereItEnds) {
  pc::ScriptedBackend live(50, 5);
  live.KeysAt(1000, "q");
  Record(live);
  auto bytes = pc::rec::ReadWholeFile(path_);
  bytes.resize(30);  // killed early, in the middle of the game
  pc::ScriptedBackend out(50, 5);
  // Keeps the backend's idle limit from ending the game before the record runs out.
  out.SetIdleLimitMs(UINT64_MAX);
  pc::rec::ReplayBackend replay(out, bytes);
  // The end is written when the recording finishes, so a cut record has none; building the replay
  // from it must still work.
  EXPECT_FALSE(replay.End().has_value());
  pc::Install(replay, {});
  EXPECT_THROW(PlayLittleGame(), pc::rec::OutOfStep);
}

TEST_F(Recording, ASignalIsReplayedAtTheWaitWhereItCame) {
  pc::ScriptedBackend live(50, 5);
  int waits = 0;
  live.OnWait([&] {
    // The count equals 30 a single time, so one signal is set however many waits follow.
    if (++waits == 30) live.InterruptAtNextWait(15);
  });
  {
    // The exception leaves the game before any Finish, so this record has no exit code. The block
    // destroys the recorder before the file is read back.
    pc::rec::RecordingBackend recorder(live, std::fopen(path_.c_str(), "wb"), {}, {}, "de");
    pc::Install(recorder, {});
    EXPECT_THROW(PlayLittleGame(), pc::Interrupted);
  }
  pc::ScriptedBackend out(50, 5);
  pc::rec::ReplayBackend replay(out, pc::rec::ReadWholeFile(path_));
  pc::Install(replay, {});
  try {
    PlayLittleGame();
    FAIL() << "no signal";
  } catch (const pc::Interrupted& s) {
    EXPECT_EQ(s.signal, 15);
  }
}

// A file that is not there at the start (a first game) is recorded as missing,
// with no bytes, and given back as missing.
TEST_F(Recording, AFileMissingAtTheStartIsRecordedAsMissing) {
  const std::string missing = path_.string() + ".absent";
  pc::ScriptedBackend live(50, 5);
  {
    pc::rec::RecordingBackend recorder(live, std::fopen(path_.c_str(), "wb"), {}, {missing}, "de");
    pc::Install(recorder, {});
    PlayLittleGame();
    recorder.Finish(0);
  }
  pc::ScriptedBackend out(50, 5);
  pc::rec::ReplayBackend replay(out, pc::rec::ReadWholeFile(path_));
  ASSERT_EQ(replay.StartFiles().size(), 1u);
  EXPECT_EQ(replay.StartFiles()[0], (pc::rec::FileSnapshot{missing, false, {}}));
  ASSERT_TRUE(replay.End().has_value());
  // The little game creates no file, so the snapshot at the end must again say missing.
  EXPECT_EQ(replay.End()->files, replay.StartFiles());
}

TEST(ReplayDirectory, HoldsTheRecordedFilesAndRefusesPathsOutsideIt) {
  auto before = std::filesystem::current_path();
  {
    // The constructor makes its directory the current one, which is why the plain relative names
    // below find the files. The end of the block must bring the old directory back.
    pc::rec::ReplayDirectory dir({{"ZIRBELOT.DAT", true, {1, 2, 3}}, {"GONE", false, {}}});
    EXPECT_EQ(std::filesystem::file_size("ZIRBELOT.DAT"), 3u);
    EXPECT_FALSE(std::filesystem::exists("GONE"));
    EXPECT_NE(std::filesystem::current_path(), before);
  }
  EXPECT_EQ(std::filesystem::current_path(), before);
  // A climb out, an absolute path, the parent itself and an empty name: each must throw.
  for (const char* bad : {"../x", "/etc/passwd", "..", ""})
    EXPECT_THROW(pc::rec::ReplayDirectory({{bad, true, {}}}), std::runtime_error) << bad;
}

// The end of a record keeps the screen of the last present in a game mode;
// a present of a screen that did not change since takes no new copy.
TEST(LastGameScreen, HoldsTheScreenOfTheLastKeepWhateverChangedIt) {
  pc::TextScreen screen;
  screen.Reset(50);
  pc::rec::LastGameScreen last;
  last.Keep(screen);
  using Change = std::pair<const char*, std::function<void(pc::TextScreen&)>>;
  // The changes run in this order on one screen, each on top of what the last one left.
  const std::vector<Change> changes{
      {"a glyph written", [](pc::TextScreen& s) { s.Put('A'); }},
      {"a cell set", [](pc::TextScreen& s) { s.Poke(80, 50, {'B', 0x1F}); }},
      {"the window cleared in another colour",
       [](pc::TextScreen& s) {
         s.TextBackground(1);
         s.ClrScr();
       }},
      {"the window scrolled",
       [](pc::TextScreen& s) {
         // With two rows, the second line break comes on the bottom row and has to scroll.
         s.Window(1, 1, 80, 2);
         s.Write("top");
         s.LineBreak();
         s.Write("end");
         s.LineBreak();
       }},
      {"a new mode", [](pc::TextScreen& s) { s.Reset(25); }},
  };
  for (const auto& [what, change] : changes) {
    // A copy, not a reference, since the checks below need the old screen after Keep has replaced
    // it.
    const pc::TextScreen kept = last.Screen();
    change(screen);
    // Without a real change, the two checks after this would pass whatever Keep does.
    ASSERT_FALSE(screen == kept) << what;
    EXPECT_EQ(last.Screen(), kept) << what << ": not presented yet";
    last.Keep(screen);
    EXPECT_EQ(last.Screen(), screen) << what;
  }
  // Another screen whose changes happen to have been as many.
  pc::TextScreen a, b;
  a.Reset(50);
  a.Put('a');
  b.Reset(50);
  b.Put('b');
  // Both screens had one Reset and one Put, so a Keep that compared only a count of changes would
  // go on holding 'a'.
  last.Keep(a);
  last.Keep(b);
  EXPECT_EQ(last.Screen(), b);
}

}  // namespace
