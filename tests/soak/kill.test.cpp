// Crash safety of the data file: the game is killed (SIGKILL, no chance to
// tidy up) at random moments while it plays and saves, many times over; the
// data file must always be one complete record, the old one or the new one.
// Once with the usual write through a renamed temporary file, once where the
// directory takes no new file and every save writes in place.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "data_file/score_record.h"
#include "frame/main_loop.h"
#include "soak/soak_driver.h"
#include "support/game_test.h"
#include "support/other_user.h"

namespace zirbelot {

namespace {

// Plays whole games without end in a child process, saving after every round.
[[noreturn]] void PlayUntilKilled(uint32_t seed) {
  SoakFindings findings;
  for (uint32_t game = 0;; ++game) {
    pc::ScriptedBackend machine(50, seed + game);
    machine.SetIdleLimitMs(24ull * 3600 * 1000);
    SoakDriver player(machine, seed * 31 + game, 3, findings);
    machine.OnWait([&] { player.OnWait(); });
    try {
      RunProgram(machine, {});
    } catch (...) {
      _exit(2);
    }
  }
}

class KillTest : public GameTest {
 protected:
  std::size_t Files() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
    return n;
  }

  // Starts the game `runs` times and kills it at a random moment; the data
  // file must be one whole record after every kill (once it has been made).
  // `asNobody`: the game runs as the user nobody when the tests run as root.
  void KillAtRandom(int runs, bool asNobody, bool existed) {
    std::mt19937 rng(2026);
    int kills = 0;
    for (int round = 0; round < runs; ++round) {
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        if (asNobody && !BecomeNobody()) _exit(3);
        PlayUntilKilled(static_cast<uint32_t>(round));
      }
      usleep(std::uniform_int_distribution<useconds_t>(1000, 40000)(rng));
      kill(child, SIGKILL);
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself in run " << round;
      ++kills;

      // Before the first record is whole, the file may be missing or just
      // created empty; a start with such a file builds it afresh.
      auto bytes = DataFile();
      if (!existed && bytes.empty()) continue;
      existed = true;
      ASSERT_EQ(bytes.size(), kScoreRecordSize) << "run " << round << ": the file is not one whole record";
      ASSERT_EQ(bytes[0], 67) << "run " << round;
      ASSERT_EQ(std::string(bytes.begin() + 2, bytes.begin() + 20), "ZIRBELOT DATENFILE") << "run " << round;
    }
    EXPECT_TRUE(existed);
    std::printf("killed the game %d times\n", kills);
  }
};

TEST_F(KillTest, TheDataFileIsAlwaysOneWholeRecord) { KillAtRandom(150, false, false); }

TEST_F(KillTest, TheDataFileWrittenInPlaceIsAlwaysOneWholeRecord) {
  KillAtRandom(20, false, false);  // until the file is there
  HandToNobody(dir);
  chmod(dir.c_str(), 0555);
  struct stat before {};
  stat("ZIRBELOT.DAT", &before);
  std::size_t files = Files();
  KillAtRandom(150, true, true);
  struct stat after {};
  stat("ZIRBELOT.DAT", &after);
  chmod(dir.c_str(), 0755);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced, not written in place";
  EXPECT_NE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << "the file was never written";
  EXPECT_EQ(Files(), files) << "a file was made beside the data file";
}

}  // namespace

}  // namespace zirbelot
