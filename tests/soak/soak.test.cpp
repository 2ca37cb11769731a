// Soak: many whole games, headless, with computer worms and random-key human
// worms over every level and row count; every game must end in order, every
// round within its bound, and the data file must stay valid throughout. The
// test command runs it under the sanitizers too. ZIRBELOT_SOAK_GAMES sets the
// number of games (bench/soak runs a long form).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "frame/main_loop.h"
#include "soak/soak_driver.h"
#include "support/game_test.h"

namespace zirbelot {

namespace {

int GamesToPlay() {
  const char* n = std::getenv("ZIRBELOT_SOAK_GAMES");
  return n ? std::atoi(n) : 1500;
}

class Soak : public GameTest {};

TEST_F(Soak, WholeGamesEndInOrderAndKeepTheDataFileValid) {
  const int rowCounts[] = {25, 43, 50};
  const char* params[] = {"", "43", "TEXT", "MONO"};
  SoakFindings findings;
  for (int game = 0; game < GamesToPlay() && findings.fault.empty(); ++game) {
    if (game % 50 == 0) std::filesystem::remove("ZIRBELOT.DAT");  // now and then a fresh start
    pc::ScriptedBackend machine(rowCounts[game % 3], static_cast<uint32_t>(game * 7919 + 1));
    machine.SetIdleLimitMs(24ull * 3600 * 1000);
    SoakDriver player(machine, static_cast<uint32_t>(game), 1 + game % 4, findings);
    machine.OnWait([&] { player.OnWait(); });
    std::vector<std::string> args;
    if (*params[game % 4]) args.push_back(params[game % 4]);
    int code = -1;
    try {
      code = RunProgram(machine, args);
    } catch (const pc::ScriptExhausted& e) {
      findings.fault = std::string("game ") + std::to_string(game) + " waited for keys: " + e.what();
    }
    if (findings.fault.empty() && code != 0) findings.fault = "game " + std::to_string(game) + " ended with " + std::to_string(code);
    ++findings.games;
  }
  EXPECT_EQ(findings.fault, "");
  EXPECT_GT(findings.rounds, findings.games);
  EXPECT_GE(findings.resultsScreens, findings.games / 2);
  std::printf("soaked %d games, %d rounds, %d results screens\n", findings.games, findings.rounds,
              findings.resultsScreens);
}

}  // namespace

}  // namespace zirbelot
