// The results screen: the round folded into the honour list, the totals and
// the worms of the day, all shown on one screen; then the save and the new
// delay scale.
#include "results/results.h"

#include <algorithm>
#include <cmath>

#include "data_file/score_file.h"
#include "platform/clock.h"
#include "results/day_best.h"
#include "results/honour_list.h"
#include "results/results_layout.h"
#include "results/round_ranking.h"
#include "results/standings.h"
#include "state/state.h"
#include "state/timing.h"

namespace zirbelot {

namespace {

// A new measurement replaces the scale only when it is more than 2.0 off.
// The extra wait makes measurement and wait together last about a second on a
// machine whose delay runs slow; it is capped at the delay's 16-bit range.
void RemeasureDelayScale() {
  double measured = MeasureDelayScale();
  if (std::fabs(measured - DelayScale) > 2.0) DelayScale = measured;
  if (DelayScale > 1.0) {
    double wait = std::round((DelayScale - 1.0) * 900.0);
    pc::Delay(static_cast<uint16_t>(std::min(wait, 65535.0)));
  }
}

}  // namespace

void ShowResults() {
  EntryMarks newEntryOwner;
  EnterHonourList(newEntryOwner);
  DrawResultsBackground();
  Ranking round = RankRound();
  Ranking totals = UpdateStandings();
  UpdateDayBest();
  ShowRoundRanking(round);
  ShowStandings(totals);
  ShowDayBest();
  ShowHonourList(newEntryOwner);
  SaveScoreFile();
  RemeasureDelayScale();
}

}  // namespace zirbelot
