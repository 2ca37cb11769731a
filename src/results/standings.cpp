// The running totals of the program run, kept relative to the leader.
#include "results/standings.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/cp437.h"
#include "results/results_layout.h"
#include "results/sort_descending.h"
#include "state/state.h"

namespace zirbelot {

namespace {

constexpr int32_t kTotalFloor = -99'999'999;

}  // namespace

// The leader's total is never below 0 (it stood at 0 before the round), and a
// switched-off worm's -2147483647 lies far below, so it never leads.
Ranking UpdateStandings() {
  for (int q = 1; q <= 3; ++q)
    if (Worms[q].kind != KindNone) Standings[q].total += Worms[q].score;
  int32_t best = std::max({Standings[1].total, Standings[2].total, Standings[3].total});
  Ranking r{};
  for (int q = 1; q <= 3; ++q) {
    if (Worms[q].kind != KindNone)
      Standings[q].total = static_cast<int32_t>(
          std::max<int64_t>(int64_t{Standings[q].total} - best, kTotalFloor));
    r.worms[q - 1] = static_cast<uint8_t>(q);
    r.values[q - 1] = Standings[q].total;
  }
  SortDescending(r.worms, r.values);
  return r;
}

void ShowStandings(const Ranking& ranking) {
  for (int i = 1; i <= 3; ++i) {
    uint8_t q = ranking.worms[i - 1];
    int32_t total = Standings[q].total;
    uint8_t y = LineText(i + 6);
    pc::TextColor(Worms[q].colour);
    WriteAt(4, y, Standings[q].name);
    if (total == 0)
      WriteAt(29, y, "        ▼"_cp);
    else if (total >= kTotalFloor)
      WriteNumberAt(29, y, total, 9);
  }
}

}  // namespace zirbelot
