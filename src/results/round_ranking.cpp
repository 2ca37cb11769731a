// The ranking of the round just played.
#include "results/round_ranking.h"

#include "platform/console.h"
#include "platform/cp437.h"
#include "results/results_layout.h"
#include "results/sort_descending.h"
#include "state/state.h"
#include "state/texts.h"

namespace zirbelot {

Ranking RankRound() {
  Ranking r{};
  for (int q = 1; q <= 3; ++q) {
    r.worms[q - 1] = static_cast<uint8_t>(q);
    // The -1 ranks a switched-off worm below one that played and scored 0: scores of 120, switched
    // off and 0 give the order 1, 3, 2.
    r.values[q - 1] = Worms[q].kind == KindNone ? -1 : int32_t{Worms[q].score};
  }
  SortDescending(r.worms, r.values);
  return r;
}

void ShowRoundRanking(const Ranking& ranking) {
  for (int i = 1; i <= 3; ++i) {
    const WormRecord& worm = Worms[ranking.worms[i - 1]];
    uint8_t y = LineText(i + 2);
    pc::TextColor(worm.colour);
    if (worm.kind == KindHuman) WriteAt(4, y, worm.name);
    if (worm.kind == KindComputer) WriteAt(4, y, Text(TextId::Computer));
    // The score is read from the worm's record, not from ranking.values, so the -1 that only
    // serves the sorting is never printed.
    if (worm.kind != KindNone) WriteNumberAt(33, y, worm.score, 5);
    if (RoundFlags[ranking.worms[i - 1]]) WriteAt(31, y, "☻"_cp);
  }
}

}  // namespace zirbelot
