// The two rankings of the results screen: the round's scores and the running
// totals, each three (worm, value) pairs sorted largest first.
#pragma once

#include <cstdint>

namespace zirbelot {

struct Ranking {
  uint8_t worms[3];
  int32_t values[3];
};

// The round's scores, -1 for a switched-off worm, sorted.
Ranking RankRound();
// Names, out marks and scores on lines 3..5.
void ShowRoundRanking(const Ranking& ranking);

// Adds the round's scores to the totals, makes them relative to the leader
// (floored at -99,999,999) and ranks them.
Ranking UpdateStandings();
// Names and totals on lines 7..9; the leaders show a mark instead of 0.
void ShowStandings(const Ranking& ranking);

}  // namespace zirbelot
