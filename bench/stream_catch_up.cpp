// A shared game's stream over a long evening: the whole program on the
// scripted backend (virtual clock, no waiting) plays level 9 with three
// computer worms round after round until EVENING seconds of game time have
// passed, recorded as a live stream (flushed at every present). Then a
// follower that joins at the end catches up with all of it, as a guest's copy
// of the game does before it goes on in step; the yardstick of the same run
// is a plain headless replay of the same record.
// Usage: stream_catch_up [evening seconds, default 3600] [runs, default 3] [record file]
//   prints one line of key=value figures; the record file, when named,
//   receives the evening's stream for a follower in a terminal
//   (stream_bench.py)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/game_records.h"
#include "platform/console.h"
#include "platform/recording/live_source.h"
#include "platform/scripted/scripted_backend.h"
#include "support/record_pieces.h"

namespace {

using Wall = std::chrono::steady_clock;

double Seconds(Wall::duration d) { return std::chrono::duration<double>(d).count(); }

bool Shows(const pc::TextScreen& screen, std::string_view text) {
  for (int y = 1; y <= screen.Rows(); ++y) {
    std::string row;
    for (int x = 1; x <= pc::TextScreen::kColumns; ++x) row += static_cast<char>(screen.At(x, y).ch);
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

// Drives the game through its screens as a player would: three computer
// worms, level 9, round after round, and the end once the evening is over.
void Drive(pc::ScriptedBackend& host, uint64_t eveningMs, int& state) {
  if (host.KeysLeft() > 0) return;
  const pc::TextScreen& screen = pc::Screen();
  const std::string f5("\0\x3F", 2);
  if (state == 0 && Shows(screen, "INFORMATIONEN:")) {
    host.KeysAt(host.NowMs() + 200, f5 + "\r" + f5 + "\r" + f5 + "\r");
    state = 1;
  } else if (state == 1 && Shows(screen, "?\xA8?\xA8")) {
    host.KeysAt(host.NowMs() + 200, host.NowMs() >= eveningMs ? "\x1b\x1b" : "9");
    state = host.NowMs() >= eveningMs ? 4 : 2;
  } else if (state == 2 && Shows(screen, "Beliebige Taste")) {
    host.KeysAt(host.NowMs() + 200, " ");
    state = 3;
  } else if (state == 3 && Shows(screen, "E H R U N G E N")) {
    host.KeysAt(host.NowMs() + 200, " ");
    state = 1;
  }
}

// The whole stream as the evening so far, as a guest that joins at its end gets it.
class Evening : public pc::rec::LiveSource {
 public:
  explicit Evening(const std::vector<uint8_t>& all) : all_(all) {}
  bool Take(std::vector<uint8_t>& record) override {
    record.insert(record.end(), all_.begin() + static_cast<std::ptrdiff_t>(given_), all_.end());
    given_ = all_.size();
    return false;
  }
  void Wait() override {}
  bool Behind(std::size_t position) override { return position < all_.size(); }
  void Key(std::string_view) override {}

 private:
  const std::vector<uint8_t>& all_;
  std::size_t given_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  double evening = argc > 1 ? std::atof(argv[1]) : 3600;
  int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  std::filesystem::path recordFile = argc > 3 ? std::filesystem::absolute(argv[3]) : std::filesystem::path();
  std::string pattern = (std::filesystem::temp_directory_path() / "zirbelot-bench-XXXXXX").string();
  std::filesystem::path dir = mkdtemp(pattern.data());
  std::filesystem::current_path(dir);

  pc::ScriptedBackend host(50, 4711);
  host.SetIdleLimitMs(UINT64_MAX);
  int state = 0;
  uint64_t startMs = host.NowMs();
  uint64_t eveningMs = startMs + static_cast<uint64_t>(evening * 1000);
  host.OnWait([&] { Drive(host, eveningMs, state); });
  RecordPieces out;
  auto recordStart = Wall::now();
  try {
    zirbelot::RunRecorded(host, {}, out.Open(), true);
  } catch (const std::exception& e) {
    std::printf("error=\"the evening could not be played: %s\"\n", e.what());
    return 1;
  }
  double recordWall = Seconds(Wall::now() - recordStart);
  double gameSeconds = (host.NowMs() - startMs) / 1000.0;
  std::vector<uint8_t> record;
  for (const auto& p : out.pieces) record.insert(record.end(), p.begin(), p.end());

  if (!recordFile.empty()) {
    std::FILE* f = std::fopen(recordFile.c_str(), "wb");
    if (f == nullptr || std::fwrite(record.data(), 1, record.size(), f) != record.size() || std::fclose(f) != 0) {
      std::printf("error=\"the record file cannot be written\"\n");
      return 1;
    }
  }
  std::vector<double> follow, replay;
  bool matches = true;
  for (int i = 0; i < runs; ++i) {
    pc::ScriptedBackend guest(50, 1);
    guest.SetIdleLimitMs(UINT64_MAX);
    Evening source(record);
    auto start = Wall::now();
    zirbelot::ReplayOutcome followed = zirbelot::RunFollow(guest, source);
    follow.push_back(Seconds(Wall::now() - start));
    pc::ScriptedBackend plain(50, 1);
    plain.SetIdleLimitMs(UINT64_MAX);
    start = Wall::now();
    zirbelot::ReplayOutcome replayed = zirbelot::RunReplay(plain, record);
    replay.push_back(Seconds(Wall::now() - start));
    matches = matches && !followed.cut && replayed.matches && followed.screen == replayed.screen;
  }
  std::sort(follow.begin(), follow.end());
  std::sort(replay.begin(), replay.end());
  std::filesystem::current_path(dir.parent_path());
  std::filesystem::remove_all(dir);
  std::printf("game_s=%.0f record_bytes=%zu pieces=%zu bytes_per_game_s=%.1f pieces_per_game_s=%.1f record_wall_s=%.2f "
              "catch_up_s=%.3f/%.3f/%.3f replay_s=%.3f/%.3f/%.3f same_end=%d\n",
              gameSeconds, record.size(), out.pieces.size(), record.size() / gameSeconds,
              out.pieces.size() / gameSeconds, recordWall, follow.front(), follow[follow.size() / 2], follow.back(),
              replay.front(), replay[replay.size() / 2], replay.back(), matches ? 1 : 0);
}
