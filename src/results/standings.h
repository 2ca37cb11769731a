// The running totals of the program run, kept relative to the leader.
#pragma once

#include "results/ranking.h"

namespace zirbelot {

// Adds the round's scores to the totals, makes them relative to the leader
// (floored at -99,999,999) and ranks them.
Ranking UpdateStandings();
// Names and totals on lines 7..9; the leaders show a mark instead of 0.
void ShowStandings(const Ranking& ranking);

}  // namespace zirbelot
