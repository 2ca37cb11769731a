// The data file that is not only the game's own: a link to a file that is no
// data file, a link to a data file shared with other places, several games
// saving into one file, a file gone while the game runs, a lock held by
// another game, files shared through the backend.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "data_file/score_file.h"
#include "data_file/honour_entry.h"
#include "data_file/honour_merge.h"
#include "frame/frame_test.h"
#include "platform/program.h"
#include "platform/machine/machine.h"
#include "platform/record_file.h"

namespace zirbelot {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

ScoreRecord Decoded(const Bytes& b) {
  return DecodeScoreRecord(std::span<const uint8_t, kScoreRecordSize>(b.data(), kScoreRecordSize));
}

// Enters a score as the results screen does: by the insertion rule.
void Enter(ScoreRecord& record, int level, const std::string& name, uint16_t points) {
  int p = HonourPlace(record.honourPoints[level], points);
  if (p != 0) InsertHonourEntry(record, level, p, Name(name), points);
}

std::set<std::string> Entries(const ScoreRecord& r) {
  std::set<std::string> all;
  for (int l = 1; l <= 9; ++l)
    for (int p = 1; p <= 10; ++p)
      if (!r.honourNames[l][p].Empty()) all.insert(std::string(r.honourNames[l][p].View()));
  return all;
}

class SharedFileTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ReadyForTheDataFile();
    WatchBoxes();
  }

  // A valid data file with one entry (level 1: "OLD", 500 points).
  Bytes ValidFile() {
    ScoreRecord r = ScoreFile;
    Enter(r, 1, "OLD", 500);
    ScoreBytes b = EncodeScoreRecord(r);
    return {b.begin(), b.end()};
  }

  void Write(const fs::path& p, const Bytes& b) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
  }
};

TEST_F(SharedFileTest, ALinkToAFileThatIsNoDataFileKeepsItsBytesInTheBackup) {
  fs::create_directories(dir / "elsewhere");
  Bytes notes = {'m', 'y', ' ', 'n', 'o', 't', 'e', 's', '\n'};
  Write(dir / "elsewhere" / "notes.txt", notes);
  fs::create_symlink("elsewhere/notes.txt", dir / "ZIRBELOT.DAT");
  LoadScoreFile();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(FileBytes(dir / "ZIRBELOT.DAT.bak"), notes);
  EXPECT_TRUE(fs::is_symlink(dir / "ZIRBELOT.DAT"));
  EXPECT_EQ(FileBytes(dir / "elsewhere" / "notes.txt").size(), kScoreRecordSize);

  // A later foreign file goes to the next free name, the earlier backup
  // stays; an empty one makes none.
  Write(dir / "elsewhere" / "notes.txt", {'2'});
  LoadScoreFile();
  EXPECT_EQ(FileBytes(dir / "ZIRBELOT.DAT.bak"), notes);
  EXPECT_EQ(FileBytes(dir / "ZIRBELOT.DAT.bak.1"), Bytes{'2'});
  Write(dir / "elsewhere" / "notes.txt", {});
  LoadScoreFile();
  EXPECT_FALSE(fs::exists(dir / "ZIRBELOT.DAT.bak.2"));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(SharedFileTest, ALinkToASharedFileStaysALinkAndItsTargetGetsTheEntry) {
  fs::create_directories(dir / "share");
  Write(dir / "share" / "ZIRBELOT.DAT", ValidFile());
  fs::create_symlink(dir / "share" / "ZIRBELOT.DAT", dir / "ZIRBELOT.DAT");
  LoadScoreFile();
  Enter(ScoreFile, 1, "NEW", 600);
  SaveScoreFile();
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(fs::is_symlink(dir / "ZIRBELOT.DAT"));
  ScoreRecord shared = Decoded(FileBytes(dir / "share" / "ZIRBELOT.DAT"));
  EXPECT_EQ(shared.honourNames[1][1].View(), "NEW");
  EXPECT_EQ(shared.honourNames[1][2].View(), "OLD");
}

struct GoneCase {
  const char* name;
  bool link;
};

class GoneFile : public SharedFileTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GoneFile, IsCreatedAnewWithTheRecordAtTheNextSave) {
  fs::path file = dir / "ZIRBELOT.DAT";
  if (GetParam().link) {
    fs::create_directories(dir / "share");
    fs::create_symlink("share/scores", file);
    file = dir / "share" / "scores";
  }
  LoadScoreFile();
  Enter(ScoreFile, 4, "ANNA", 321);
  KeyMap[2].code[1] = 'W';
  fs::remove(file);
  SaveScoreFile();
  EXPECT_TRUE(boxes.empty());
  ScoreRecord saved = Decoded(FileBytes(file));
  EXPECT_EQ(saved.honourNames[4][1].View(), "ANNA");
  EXPECT_EQ(saved.keyMap[2].code[1], 'W');
  EXPECT_EQ(fs::is_symlink(dir / "ZIRBELOT.DAT"), GetParam().link);
}

INSTANTIATE_TEST_SUITE_P(Ways, GoneFile, ::testing::Values(GoneCase{"plain", false}, GoneCase{"link", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What another game saved meanwhile stays; this game's new entries go in by
// the insertion rule, above equal older ones; the key map is this game's.
TEST_F(SharedFileTest, ASaveEntersItsNewEntriesIntoWhatAnotherGameSaved) {
  Write(dir / "ZIRBELOT.DAT", ValidFile());
  LoadScoreFile();
  ScoreRecord other = ScoreFile;
  Enter(other, 1, "OTHER7", 700);
  Enter(other, 1, "OTHER3", 300);
  other.keyMap[1].code[1] = 'O';
  ScoreBytes b = EncodeScoreRecord(other);
  Write(dir / "ZIRBELOT.DAT", Bytes(b.begin(), b.end()));

  Enter(ScoreFile, 1, "MINE5", 500);
  Enter(ScoreFile, 1, "MINE1", 100);
  Enter(ScoreFile, 2, "MINE9", 900);
  KeyMap[1].code[1] = 'M';
  SaveScoreFile();
  ScoreRecord saved = FileRecord();
  const std::vector<std::pair<std::string, uint16_t>> level1 = {
      {"OTHER7", 700}, {"MINE5", 500}, {"OLD", 500}, {"OTHER3", 300}, {"MINE1", 100}};
  for (std::size_t i = 0; i < level1.size(); ++i) {
    int p = static_cast<int>(i) + 1;
    EXPECT_EQ(saved.honourNames[1][p].View(), level1[i].first) << p;
    EXPECT_EQ(saved.honourPoints[1][p], level1[i].second) << p;
  }
  EXPECT_EQ(saved.honourNames[2][1].View(), "MINE9");
  EXPECT_EQ(saved.keyMap[1].code[1], 'M');
  // The game goes on with the merged lists, and a save without a new entry
  // adds nothing twice.
  EXPECT_EQ(ScoreFile.honourNames[1][1].View(), "OTHER7");
  SaveScoreFile();
  EXPECT_EQ(FileRecord().honourNames, saved.honourNames);
}

// Two games in one directory, each saving one new entry after another: every
// entry of both is in the file at the end, and the file is one whole record
// whenever it is looked at.
TEST_F(SharedFileTest, TwoGamesSavingInALoopLoseNoEntry) {
  LoadScoreFile();
  constexpr int kSaves = 45;  // 2 x 45 entries fill the nine lists exactly
  std::vector<pid_t> games;
  for (int g = 0; g < 2; ++g) {
    pid_t child = fork();
    if (child == 0) {
      int code = 3;
      try {
        ForgetScoreFile();
        LoadScoreFile();
        KeyMap[3].code[1] = static_cast<uint8_t>('A' + g);
        for (int i = 0; i < kSaves; ++i) {
          Enter(ScoreFile, i % 9 + 1, std::string(1, static_cast<char>('A' + g)) + std::to_string(i),
                static_cast<uint16_t>(1000 + 2 * i + g));
          SaveScoreFile();
        }
        code = boxes.empty() ? 0 : 4;
      } catch (...) {
      }
      _exit(code);
    }
    games.push_back(child);
  }
  int looks = 0;
  std::vector<int> exits(2, -1);
  while (exits[0] < 0 || exits[1] < 0) {
    Bytes now = DataFile();
    ASSERT_EQ(now.size(), kScoreRecordSize) << "look " << looks;
    ASSERT_EQ(Decoded(now).header, ExpectedHeader) << "look " << looks;
    ++looks;
    for (std::size_t g = 0; g < 2; ++g) {
      int status = 0;
      if (exits[g] < 0 && waitpid(games[g], &status, WNOHANG) == games[g])
        exits[g] = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
  }
  EXPECT_EQ(exits, (std::vector<int>{0, 0}));
  ScoreRecord saved = FileRecord();
  std::set<std::string> all = Entries(saved);
  EXPECT_EQ(all.size(), 2u * kSaves);
  for (int g = 0; g < 2; ++g)
    for (int i = 0; i < kSaves; ++i)
      EXPECT_TRUE(all.count(std::string(1, static_cast<char>('A' + g)) + std::to_string(i))) << g << " " << i;
  EXPECT_TRUE(saved.keyMap[3].code[1] == 'A' || saved.keyMap[3].code[1] == 'B');
  std::printf("looked at the file %d times while the games saved\n", looks);
}

TEST_F(SharedFileTest, ALockHeldByAnotherGameShowsTheBoxAndTheRetrySaves) {
  LoadScoreFile();
  int release[2], held[2];
  ASSERT_EQ(pipe(release), 0);
  ASSERT_EQ(pipe(held), 0);
  pid_t other = fork();
  if (other == 0) {
    int fd = open("ZIRBELOT.DAT", O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    char c = fcntl(fd, F_SETLK, &lock) == 0 ? 'L' : 'E';
    (void)!write(held[1], &c, 1);
    (void)!read(release[0], &c, 1);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(held[0], &c, 1), 1);
  ASSERT_EQ(c, 'L');
  backend.OnWait([&] {
    if (BoxLine().rfind("DATEIFEHLER", 0) != 0 || !boxes.empty()) return;
    boxes.push_back(BoxLine());
    (void)!write(release[1], "x", 1);
    waitpid(other, nullptr, 0);
  });
  Later({"x"});
  Enter(ScoreFile, 5, "ANNA", 55);
  SaveScoreFile();
  EXPECT_EQ(boxes, std::vector<std::string>{"DATEIFEHLER 33  "});
  EXPECT_EQ(FileRecord().honourNames[5][1].View(), "ANNA");
  for (int fd : {release[0], release[1], held[0], held[1]}) close(fd);
}

// A backend whose files other instances of the game share where no file lock
// reaches them (the page's tabs): they change the file while this game does
// not hold them.
class SharingBackend : public pc::ScriptedBackend {
 public:
  SharingBackend() : pc::ScriptedBackend(50, 12345) {}
  void TakeSharedFiles() override {
    calls.push_back("take");
    if (onTake) onTake();
  }
  void GiveSharedFiles() override { calls.push_back("give"); }

  std::vector<std::string> calls;
  std::function<void()> onTake;  // what the others stored meanwhile arrives
};

TEST_F(SharedFileTest, ASaveHoldsTheBackendsSharedFilesWhileItReadsMergesAndWrites) {
  SharingBackend sharing;
  pc::Install(sharing, {});
  LoadScoreFile();
  sharing.onTake = [&] {
    ScoreRecord other = FileRecord();
    Enter(other, 1, "OTHER", 700);
    ScoreBytes b = EncodeScoreRecord(other);
    Write(dir / "ZIRBELOT.DAT", Bytes(b.begin(), b.end()));
  };
  Enter(ScoreFile, 1, "MINE", 500);
  SaveScoreFile();
  EXPECT_EQ(sharing.calls, (std::vector<std::string>{"take", "give"}));
  EXPECT_EQ(Entries(FileRecord()), (std::set<std::string>{"OTHER", "MINE"}));

  // A failing unlock gives them back all the same, and so does a close: the
  // others are never shut out.
  sharing.calls.clear();
  sharing.onTake = nullptr;
  pc::InjectFileFault("unlock", pc::kErrLocked);
  SaveScoreFile();
  zirbelot::DataFile().Lock();
  zirbelot::DataFile().Close();
  EXPECT_EQ(sharing.calls, (std::vector<std::string>{"take", "give", "take", "give"}));
  pc::Install(backend, {});
}

// A backend that went is no longer installed: the data file's lock, which
// asks the installed backend for the shared files, never reaches it.
TEST_F(SharedFileTest, ALockAfterTheBackendWentReachesNoBackend) {
  { SharingBackend gone; pc::Install(gone, {}); }
  EXPECT_EQ(pc::TheMachine().backend, nullptr);
  LoadScoreFile();
  zirbelot::DataFile().Lock();
  zirbelot::DataFile().Close();
  pc::Install(backend, {});
}

}  // namespace

}  // namespace zirbelot
