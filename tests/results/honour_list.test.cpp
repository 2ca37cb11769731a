// Entering the round into the honour list and showing the list.
#include "results/honour_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "results/results_layout.h"
#include "results_test.h"

namespace zirbelot {

namespace {

// One place of the list; mark is the number of the worm that entered it this round, 0 for an older
// entry.
struct Place {
  std::string name;
  uint16_t points;
  uint8_t mark = 0;
  bool operator==(const Place&) const = default;
};

struct RoundWorm {
  uint8_t kind;
  uint16_t score;
};

struct InsertionCase {
  std::string label;
  std::vector<Place> before;  // places 1.., the rest free
  RoundWorm worms[3];
  std::vector<Place> after;
};

// Ten places falling by 100: place 1 has 1000 points and place 10 has 100, the score a newcomer
// must at least equal.
std::vector<Place> FullList() {
  std::vector<Place> list;
  for (int p = 1; p <= 10; ++p)
    list.push_back({"P" + std::to_string(p), static_cast<uint16_t>(1100 - 100 * p)});
  return list;
}

// Takes p counted from 1 and expects a list of ten: the insertion makes eleven and the resize cuts
// off the last. With p = 10 the new entry pushes out P10. A shorter list would be padded with
// empty places.
std::vector<Place> WithPlace(std::vector<Place> list, int p, Place entry) {
  list.insert(list.begin() + (p - 1), entry);
  list.resize(10);
  return list;
}

// Worms enter from 1 to 3, each at the first place whose points are not greater, so of equal
// scores the higher worm ends above, the reverse of the day's list. In the marks case worm 1's 700
// takes place 2 first; worm 3's 800 then takes that place and moves worm 1's entry, mark included,
// to place 3.
const InsertionCase kInsertions[] = {
    {"EmptyList", {}, {{KindHuman, 120}, {KindNone, 0}, {KindNone, 0}}, {{"W1", 120, 1}}},
    {"EqualToPlaceTenReplacesIt",
     FullList(),
     {{KindHuman, 100}, {KindNone, 0}, {KindNone, 0}},
     WithPlace(FullList(), 10, {"W1", 100, 1})},
    {"BelowPlaceTenStaysOut",
     FullList(),
     {{KindHuman, 99}, {KindHuman, 0}, {KindNone, 0}},
     FullList()},
    {"EqualScoresHigherWormAbove",
     {{"OLD", 500}},
     {{KindHuman, 500}, {KindHuman, 500}, {KindNone, 0}},
     {{"W2", 500, 2}, {"W1", 500, 1}, {"OLD", 500}}},
    {"ComputerWormsStayOut",
     {},
     {{KindComputer, 900}, {KindComputer, 50}, {KindHuman, 0}},
     {}},
    {"MarksMoveDownWithTheirPlaces",
     {{"A", 1000}, {"B", 500}},
     {{KindHuman, 700}, {KindNone, 0}, {KindHuman, 800}},
     {{"A", 1000}, {"W3", 800, 3}, {"W1", 700, 1}, {"B", 500}}},
    {"PointsInAnyOrderTakeTheFirstNotGreater",
     {{"ZERO", 0}, {"BIG", 60000}},
     {{KindHuman, 65535}, {KindNone, 0}, {KindNone, 0}},
     {{"W1", 65535, 1}, {"ZERO", 0}, {"BIG", 60000}}},
};

class HonourInsertion : public ResultsTest, public ::testing::WithParamInterface<InsertionCase> {};

TEST_P(HonourInsertion, EntersHumanWormsInOrder) {
  const InsertionCase& c = GetParam();
  Settings.level = 4;
  // References, not copies, so the checks after the call read what EnterHonourList wrote for level
  // 4.
  auto& names = ScoreFile.honourNames[4];
  auto& points = ScoreFile.honourPoints[4];
  for (std::size_t i = 0; i < c.before.size(); ++i) {
    names[static_cast<int>(i) + 1].Assign(c.before[i].name);
    points[static_cast<int>(i) + 1] = c.before[i].points;
  }
  for (int q = 1; q <= 3; ++q)
    SetWorm(q, c.worms[q - 1].kind, "W" + std::to_string(q), c.worms[q - 1].score);
  // Copied after the setup and before the call, so a difference in another level's names can only
  // come from the entering.
  ScoreRecord untouched = ScoreFile;

  EntryMarks marks;
  marks.Fill(7);  // left over from an earlier screen
  EnterHonourList(marks);

  std::vector<Place> after;
  // A place counts as free by its empty name, not by its points, because a named entry may hold 0
  // points.
  for (int p = 1; p <= 10; ++p)
    if (!names[p].Empty()) after.push_back({std::string(names[p].View()), points[p], marks[p]});
  EXPECT_EQ(after, c.after);
  // Marks are filled with 7 beforehand, so a 0 on the free places shows that the old marks were
  // cleared there as well.
  for (int p = static_cast<int>(after.size()) + 1; p <= 10; ++p) EXPECT_EQ(marks[p], 0) << p;
  for (int level = 1; level <= 9; ++level) {
    if (level == 4) continue;
    EXPECT_EQ(ScoreFile.honourNames[level], untouched.honourNames[level]) << level;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HonourInsertion, ::testing::ValuesIn(kInsertions),
                         [](const auto& info) { return info.param.label; });

// The number is the position in the list, not a count of distinct scores: after two entries with
// 300 points, CARL's 200 gets 3, not 2. Named entries with 0 points are numbered by the same rule.
TEST_F(ResultsTest, HonourListShowsPlaceNumbersOnlyOnTheFirstOfEqualPoints) {
  const Place list[] = {{"ANNA", 300}, {"BERT", 300}, {"CARL", 200}, {"DORA", 0}, {"EMIL", 0}};
  for (int p = 1; p <= 5; ++p) {
    ScoreFile.honourNames[1][p].Assign(list[p - 1].name);
    ScoreFile.honourPoints[1][p] = list[p - 1].points;
  }
  Worms[3].colour = 10;
  EntryMarks marks;
  marks.Fill(0);
  // Place 2 is marked as worm 3's entry; with colour 10 on background 1 its attribute becomes
  // 0x1A.
  marks[2] = 3;
  pc::TextBackground(1);
  ShowHonourList(marks);

  const char* places[] = {" 1.", "   ", " 3.", " 4.", "   "};
  for (int p = 1; p <= 5; ++p) {
    int y = LineText(p + 2);
    EXPECT_EQ(Text(43, y, 3), places[p - 1]) << p;
    EXPECT_EQ(Text(50, y, 4), list[p - 1].name) << p;
    // Pads the points to five columns: two blanks before three digits, four before a single 0.
    EXPECT_EQ(Text(72, y, 5), (list[p - 1].points ? "  " : "    ") + std::to_string(list[p - 1].points));
  }
  EXPECT_EQ(At(50, LineText(3)).attr, 0x1F);  // white on blue
  EXPECT_EQ(At(50, LineText(4)).attr, 0x1A);  // worm 3's new entry in its colour
  EXPECT_EQ(Text(43, LineText(8), 34), std::string(34, ' '));  // free places stay blank
}

}  // namespace

}  // namespace zirbelot
