// The worms of the day: the order of equal scores, the names, the display.
#include "results/day_best.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "results/results_layout.h"
#include "results_test.h"

namespace zirbelot {

namespace {

// Mirrors one place of DayBest with a plain string for the name, so that the defaulted == compares
// name, points and worm mark in a single expectation.
struct Entry {
  std::string name;
  uint16_t points;
  uint8_t worm;
  bool operator==(const Entry&) const = default;
};

// Worm q's kind and score stand at index q - 1, and place i's entry at index i - 1.
struct DayCase {
  std::string label;
  Entry before[2];
  uint8_t kinds[3];
  uint16_t scores[3];
  Entry after[2];
};

// The expected places follow from entering worm 3 first and worm 1 last, each above an equal
// score. In the last case worm 3 takes empty place 1, worm 2's 50 points push it down, and worm
// 1's 0 replaces it there, leaving mark 1 without a name.
const DayCase kDays[] = {
    {"EqualScoresLowerWormAbove", {{"", 0, 0}, {"", 0, 0}}, {KindHuman, KindHuman, KindHuman},
     {100, 100, 100}, {{"W1", 100, 1}, {"W2", 100, 2}}},
    {"ComputerWormsByNumber", {{"", 0, 0}, {"", 0, 0}}, {KindHuman, KindComputer, KindComputer},
     {10, 300, 200}, {{"COMPUTER 2", 300, 2}, {"COMPUTER 3", 200, 3}}},
    {"PlaceOneMovesTheOldBestDown", {{"OLD", 500, 1}, {"OLDER", 400, 2}},
     {KindHuman, KindNone, KindNone}, {500, 0, 0}, {{"W1", 500, 1}, {"OLD", 500, 0}}},
    {"PlaceTwoReplacesOnlyTheSecond", {{"TOP", 1000, 0}, {"LOW", 500, 0}},
     {KindHuman, KindHuman, KindNone}, {700, 600, 0}, {{"TOP", 1000, 0}, {"W1", 700, 1}}},
    {"BelowBothLeavesThemUnmarked", {{"TOP", 1000, 2}, {"LOW", 900, 1}},
     {KindHuman, KindComputer, KindHuman}, {899, 0, 1}, {{"TOP", 1000, 0}, {"LOW", 900, 0}}},
    {"SwitchedOffWormTakesAnEmptyPlace", {{"", 0, 0}, {"", 0, 0}}, {KindNone, KindHuman, KindNone},
     {0, 50, 0}, {{"W2", 50, 2}, {"", 0, 1}}},
};

class DayBestCases : public ResultsTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DayBestCases, EnterWormsThreeToOne) {
  const DayCase& c = GetParam();
  for (int i = 1; i <= 2; ++i)
    DayBest[i] = {Name(c.before[i - 1].name), c.before[i - 1].points, c.before[i - 1].worm};
  // Every worm gets a name "Wq" whatever its kind, so the expected "COMPUTER 2" and the blank name
  // prove that only human worms enter under their own.
  for (int q = 1; q <= 3; ++q) SetWorm(q, c.kinds[q - 1], "W" + std::to_string(q), c.scores[q - 1]);
  UpdateDayBest();
  for (int i = 1; i <= 2; ++i)
    EXPECT_EQ((Entry{std::string(DayBest[i].name.View()), DayBest[i].points, DayBest[i].worm}),
              c.after[i - 1])
        << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, DayBestCases, ::testing::ValuesIn(kDays),
                         [](const auto& info) { return info.param.label; });

TEST_F(ResultsTest, DayBestShowsTodaysEntriesInTheirColourAndEmptyOnesBlank) {
  DayBest[1] = {Name("COMPUTER 3"), 480, 3};
  DayBest[2] = {Name(""), 0, 1};
  pc::TextBackground(1);
  ShowDayBest();
  // Points are right-aligned in five columns from 33, so 480 has two blanks before it.
  EXPECT_EQ(Text(4, LineText(11), 34), Columns(4, 37, {{4, "COMPUTER 3"}, {33, "  480"}}));
  EXPECT_EQ(At(4, LineText(11)).attr, 0x1A);
  // Place 2 carries worm mark 1 but no name, and must show neither its 0 points nor anything else.
  EXPECT_EQ(Text(4, LineText(12), 34), std::string(34, ' '));

  DayBest[1].worm = 0;
  ShowDayBest();
  EXPECT_EQ(At(4, LineText(11)).attr, 0x1F);  // an older entry in white
}

}  // namespace

}  // namespace zirbelot
