// Rounds per second without a terminal: three computer worms on level 9 on the
// scripted backend (virtual clock, no waiting), round after round, through
// ResetRound, BuildLevel and PlayRound as the main loop calls them. The
// yardstick of the same run is a full 80 x 50 write of the screen model, the
// least a presenter that draws every cell each tick would cost.
// Usage: headless_rounds [seconds]   prints one line of key=value figures
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data_file/score_record.h"
#include "frame/maker_line.h"
#include "frame/start_up.h"
#include "platform/console.h"
#include "platform/program.h"
#include "platform/scripted/scripted_backend.h"
#include "round/level.h"
#include "round/round_loop.h"
#include "state/state.h"

using namespace zirbelot;

namespace {

using Wall = std::chrono::steady_clock;

// Counts the ticks: each one asks once for a key before it moves the worms.
class CountingBackend : public pc::ScriptedBackend {
 public:
  CountingBackend() : ScriptedBackend(50, 4711) { SetIdleLimitMs(UINT64_MAX); }
  bool KeyWaiting() override {
    ++looks;
    return ScriptedBackend::KeyWaiting();
  }
  uint64_t looks = 0;
};

// The game's own start-up on the scripted backend (in a directory of its own,
// for the data file), then three computer worms on level 9.
void StartGame() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zirbelot-bench-XXXXXX").string();
  std::filesystem::current_path(mkdtemp(pattern.data()));
  MakerLine = kMakerLine;
  BuildExpectedHeader();
  StartUp();
  for (int q = 1; q <= 3; ++q) Worms[q].kind = KindComputer;
  Settings.level = 9;
  Settings.randomLevel = false;
}

double Seconds(Wall::duration d) { return std::chrono::duration<double>(d).count(); }

// Full writes of the screen model per second.
double FullWritesPerSecond(double seconds) {
  uint64_t writes = 0;
  auto start = Wall::now();
  while (Seconds(Wall::now() - start) < seconds) {
    for (int y = 1; y <= 50; ++y) {
      pc::GotoXY(1, static_cast<uint8_t>(y));
      for (int x = 1; x <= 80; ++x) pc::Write(static_cast<uint8_t>('A' + (x + y + writes) % 26));
    }
    ++writes;
  }
  return writes / Seconds(Wall::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  CountingBackend backend;
  Game = GameState{};
  pc::Install(backend, {});
  StartGame();

  uint64_t rounds = 0;
  uint64_t virtualStart = backend.NowMs();
  auto start = Wall::now();
  while (Seconds(Wall::now() - start) < seconds) {
    ResetRound();
    BuildLevel(Settings.level);
    PlayRound();
    ++rounds;
  }
  double wall = Seconds(Wall::now() - start);
  uint64_t ticks = backend.looks - rounds;  // one look per round is the flush before the countdown
  double virtualSeconds = (backend.NowMs() - virtualStart) / 1000.0;
  std::filesystem::remove_all(std::filesystem::current_path());
  double fullWrites = FullWritesPerSecond(seconds / 3);
  std::printf("rounds=%llu ticks=%llu wall_s=%.3f rounds_per_s=%.1f ticks_per_s=%.0f "
              "virtual_s=%.1f speedup=%.0f full_writes_per_s=%.0f\n",
              static_cast<unsigned long long>(rounds), static_cast<unsigned long long>(ticks), wall,
              rounds / wall, ticks / wall, virtualSeconds, virtualSeconds / wall, fullWrites);
}
