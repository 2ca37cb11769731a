// The pair sort, the running totals relative to the leader and their display.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/console.h"
#include "results/results_layout.h"
#include "results/round_ranking.h"
#include "results/sort_descending.h"
#include "results/standings.h"
#include "results_test.h"

namespace zirbelot {

namespace {

// The total that stands for a switched-off worm. It lies one above the smallest int32_t and far
// below the floor of -99999999, so such a worm sorts behind any playing one.
constexpr int32_t kOff = -2147483647;

struct SortCase {
  std::array<int32_t, 3> values;
  std::array<uint8_t, 3> order;  // the worms after sorting, for worms 1, 2, 3 given in order
};

class SortDescendingCases : public ::testing::TestWithParam<SortCase> {};

// SortDescending reorders two parallel arrays in place, so the test checks the worm order and also
// that each value moved together with its worm.
TEST_P(SortDescendingCases, SortsLargestFirstAndKeepsTiesInOrder) {
  uint8_t worms[3] = {1, 2, 3};
  int32_t values[3] = {GetParam().values[0], GetParam().values[1], GetParam().values[2]};
  SortDescending(worms, values);
  EXPECT_EQ((std::array<uint8_t, 3>{worms[0], worms[1], worms[2]}), GetParam().order);
  // Looks up the original value by worm number, which is one more than its index.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(values[i], GetParam().values[worms[i] - 1]);
}

INSTANTIATE_TEST_SUITE_P(Cases, SortDescendingCases,
                         ::testing::Values(SortCase{{30, 20, 10}, {1, 2, 3}},
                                           SortCase{{10, 20, 30}, {3, 2, 1}},
                                           SortCase{{5, 5, 5}, {1, 2, 3}},
                                           SortCase{{-1, 5, 5}, {2, 3, 1}},
                                           SortCase{{5, -1, 5}, {1, 3, 2}},
                                           SortCase{{kOff, 0, -99999999}, {2, 3, 1}}));

// All arrays are indexed by worm number minus one, except order, which lists worm numbers from
// first to last.
struct TotalsCase {
  std::string label;
  std::array<uint8_t, 3> kinds;
  std::array<int32_t, 3> before;
  std::array<uint16_t, 3> scores;
  std::array<int32_t, 3> after;
  std::array<uint8_t, 3> order;
};

// Scores are added first, then the best total is subtracted from each playing worm. In
// LeaderCanChange the sums are 0, 70 and 65035, which become -65035, -64965 and 0. In the floor
// case -99999990 less the leader's 100 would be -100000090 and is held at -99999999.
const TotalsCase kTotals[] = {
    {"RelativeToTheLeader", {KindHuman, KindComputer, KindHuman}, {0, 0, 0}, {100, 300, 200},
     {-200, 0, -100}, {2, 3, 1}},
    {"LeaderCanChange", {KindHuman, KindHuman, KindHuman}, {0, -50, -500}, {0, 120, 65535},
     {-65035, -64965, 0}, {3, 2, 1}},
    {"EqualLeadersBothAtZero", {KindHuman, KindHuman, KindHuman}, {-10, 0, -20}, {60, 50, 0},
     {0, 0, -70}, {1, 2, 3}},
    {"FloorAtMinus99999999", {KindHuman, KindHuman, KindNone}, {-99999990, 0, kOff}, {0, 100, 0},
     {-99999999, 0, kOff}, {2, 1, 3}},
    {"SwitchedOffWormNeverLeadsOrMoves", {KindNone, KindHuman, KindHuman}, {kOff, -40, 0}, {0, 0, 0},
     {kOff, -40, 0}, {3, 2, 1}},
};

class Totals : public ResultsTest, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(Totals, AddTheRoundAndStayRelativeToTheLeader) {
  const TotalsCase& c = GetParam();
  for (int q = 1; q <= 3; ++q) {
    SetWorm(q, c.kinds[q - 1], "", c.scores[q - 1]);
    // Must be set before UpdateStandings, which adds the round's score to the total it finds here.
    Standings[q].total = c.before[q - 1];
  }
  Ranking r = UpdateStandings();
  EXPECT_EQ((std::array<int32_t, 3>{Standings[1].total, Standings[2].total, Standings[3].total}),
            c.after);
  EXPECT_EQ((std::array<uint8_t, 3>{r.worms[0], r.worms[1], r.worms[2]}), c.order);
}

INSTANTIATE_TEST_SUITE_P(Cases, Totals, ::testing::ValuesIn(kTotals),
                         [](const auto& info) { return info.param.label; });

// A total of 0 means leading and shows the mark in place of a number, so two worms level at the
// top both get it.
TEST_F(ResultsTest, TotalsShowTheMarkForEveryLeaderAndNothingForSwitchedOffWorms) {
  const char* names[] = {"ANNA", "BERT", ""};
  const int32_t totals[] = {0, -99999999, kOff};
  for (int q = 1; q <= 3; ++q) {
    Standings[q].name.Assign(names[q - 1]);
    Standings[q].total = totals[q - 1];
  }
  Worms[3].kind = KindNone;
  Worms[2].kind = KindComputer;
  // Replaces the -99999999 set in the loop, making worm 2 a joint leader for the first display;
  // the low total returns for the second.
  Standings[2].total = 0;
  pc::TextBackground(1);
  ShowStandings(Ranking{{2, 1, 3}, {0, 0, kOff}});
  EXPECT_EQ(Text(4, LineText(7), 34), Columns(4, 37, {{4, "BERT"}, {37, "▼"}}));
  EXPECT_EQ(Text(4, LineText(8), 34), Columns(4, 37, {{4, "ANNA"}, {37, "▼"}}));
  EXPECT_EQ(Text(4, LineText(9), 34), std::string(34, ' '));
  EXPECT_EQ(At(37, LineText(7)).attr, 0x1C);  // worm 2's colour on blue

  Standings[2].total = -99999999;
  ShowStandings(Ranking{{1, 2, 3}, {0, -99999999, kOff}});
  // The longest total fills nine columns, 29 to 37, and so ends in the column where the mark
  // stood. Showing again over the old screen also proves that the mark is overwritten.
  EXPECT_EQ(Text(4, LineText(8), 34), Columns(4, 37, {{4, "BERT"}, {29, "-99999999"}}));
}

TEST_F(ResultsTest, RoundRankingMarksOutWormsAndLeavesSwitchedOffOnesWithoutNameOrNumber) {
  SetWorm(1, KindNone, "GONE", 0);
  SetWorm(2, KindHuman, "BERT", 70);
  // Has no name on purpose: the display must supply "COMPUTER" from the worm's kind.
  SetWorm(3, KindComputer, "", 70);
  // Marks worm 3 as out, which puts the face in column 31 in that worm's colour.
  RoundFlags[3] = true;
  pc::TextBackground(1);
  Ranking r = RankRound();
  // Worms 2 and 3 tie at 70 and keep their number order, while switched-off worm 1 comes last.
  EXPECT_EQ((std::array<uint8_t, 3>{r.worms[0], r.worms[1], r.worms[2]}),
            (std::array<uint8_t, 3>{2, 3, 1}));
  ShowRoundRanking(r);
  EXPECT_EQ(Text(4, LineText(3), 34), Columns(4, 37, {{4, "BERT"}, {33, "   70"}}));
  EXPECT_EQ(Text(4, LineText(4), 34), Columns(4, 37, {{4, "COMPUTER"}, {31, "☻"}, {33, "   70"}}));
  // Worm 1 still holds the name "GONE" and a score of 0, and neither may appear on its line.
  EXPECT_EQ(Text(4, LineText(5), 34), std::string(34, ' '));
  EXPECT_EQ(At(31, LineText(4)).attr, 0x1A);
}

}  // namespace

}  // namespace zirbelot
