// The ranking of the round just played.
#pragma once

#include "results/ranking.h"

namespace zirbelot {

// The round's scores, -1 for a switched-off worm, sorted.
Ranking RankRound();
// Names, out marks and scores on lines 3..5.
void ShowRoundRanking(const Ranking& ranking);

}  // namespace zirbelot
