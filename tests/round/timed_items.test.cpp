// The timed cross and sun coming onto the field and leaving it at random.
#include <gtest/gtest.h>

#include <map>

#include "platform/random.h"
#include "round/ghost.h"
#include "round/item_field.h"
#include "round/timed_items.h"

namespace zirbelot {

namespace {

class TimedItemsTest : public ItemFieldTest {
 protected:
  void SetUp() override {
    ItemFieldTest::SetUp();
    PlaceWorm(1, 10, 5);
    PlaceWorm(3, 10, 15);
    // Worm 2 is switched off and ActiveWorms set to match, which lets the tests check that no item
    // is ever given to it.
    Worms[2].kind = KindNone;
    ActiveWorms = 2;
  }
};

// What one item did over many ticks.
struct Tally {
  // Ticks with and without the item are counted apart, since an item can come just while it is off
  // the field and go just while it is on it.
  int ticksOff = 0, appeared = 0;
  int ticksOn = 0, vanished = 0;
  std::map<int, int> owners;
};

TEST_F(TimedItemsTest, ItemsComeAndGoWithOddsOfOneInHundredMinusTheChance) {
  TimedItems[CellCross].appearChance = 50, TimedItems[CellCross].vanishChance = 60;
  TimedItems[CellSun].appearChance = 80, TimedItems[CellSun].vanishChance = 30;
  Ghost.chance = 40;
  pc::SeedRandom(2024);
  std::map<uint8_t, Tally> tallies;
  for (int tick = 0; tick < 100000; ++tick) {
    std::map<uint8_t, bool> wasOn;
    for (uint8_t code : {CellCross, CellSun}) {
      // Column 0 is no cell of the field and marks an item that is not there.
      wasOn[code] = TimedItems[code].x != 0;
      (wasOn[code] ? tallies[code].ticksOn : tallies[code].ticksOff)++;
    }
    // Copies from before the update: once an item has gone its position is cleared, and the old
    // one is needed to see that field and screen were wiped.
    const TimedItem cross = TimedItems[CellCross], sun = TimedItems[CellSun];
    UpdateTimedItems();
    for (uint8_t code : {CellCross, CellSun}) {
      const TimedItem& item = TimedItems[code];
      const TimedItem& old = code == CellCross ? cross : sun;
      Tally& tally = tallies[code];
      if (wasOn[code] && item.x == 0) {
        ++tally.vanished;
        ASSERT_EQ(PlayField[old.x][old.y], CellEmpty);
        ASSERT_EQ(At(old.x, old.y), (pc::Cell{' ', 0}));
      } else if (!wasOn[code] && item.x != 0) {
        ++tally.appeared;
        ++tally.owners[item.owner];
        ASSERT_EQ(PlayField[item.x][item.y], code);
        // Owner 0 is the ghost. It has no worm record to take a colour from, so its sun gets the
        // neutral one.
        const uint8_t colour = item.owner == 0 ? NeutralColour : Worms[item.owner].colour;
        ASSERT_EQ(At(item.x, item.y), (pc::Cell{code == CellCross ? uint8_t{'+'} : uint8_t{0x0F}, colour}));
      }
    }
  }
  // Odds: cross 1 in 50 to come, 1 in 40 to go; sun 1 in 20 to come, 1 in 70 to go.
  const auto near = [](int events, int ticks, int odds) {
    // The odds are 100 minus the chance, so a chance of 80 means 1 in 20, or about 50 arrivals in
    // 1000 ticks without the item. Up to 15 percent either way is accepted.
    const double expected = static_cast<double>(ticks) / odds;
    return events > expected * 0.85 && events < expected * 1.15;
  };
  const Tally& cross = tallies[CellCross];
  const Tally& sun = tallies[CellSun];
  EXPECT_TRUE(near(cross.appeared, cross.ticksOff, 50)) << cross.appeared << " in " << cross.ticksOff;
  EXPECT_TRUE(near(cross.vanished, cross.ticksOn, 40)) << cross.vanished << " in " << cross.ticksOn;
  EXPECT_TRUE(near(sun.appeared, sun.ticksOff, 20)) << sun.appeared << " in " << sun.ticksOff;
  EXPECT_TRUE(near(sun.vanished, sun.ticksOn, 70)) << sun.vanished << " in " << sun.ticksOn;

  // Owners: only worms that take part; the ghost gets the sun one time in three.
  EXPECT_EQ(cross.owners.size(), 2u);
  // With exactly two owners in the map, these two lines also rule out the ghost and worm 2 as
  // owners of the cross.
  EXPECT_GT(cross.owners.at(1), 0);
  EXPECT_GT(cross.owners.at(3), 0);
  EXPECT_EQ(sun.owners.count(2), 0u);
  EXPECT_TRUE(near(sun.owners.at(0), sun.appeared, 3)) << sun.owners.at(0) << " of " << sun.appeared;
}

struct ArrivalCase {
  const char* name;
  uint8_t code;
  uint8_t ghostChance;
};

// The draws of an arrival in their order: the odds, the owner until it is a
// worm that takes part, the ghost's share of the sun, then the cell.
TEST_F(TimedItemsTest, AnArrivalDrawsTheOwnerThenTheGhostsShareThenTheCell) {
  const ArrivalCase cases[] = {
      {"cross", CellCross, 40}, {"sun, no ghost", CellSun, 0}, {"sun of the ghost", CellSun, 40}};
  for (const ArrivalCase& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyField();
    TimedItems[CellCross] = TimedItem{};
    TimedItems[CellSun] = TimedItem{};
    // A chance of 98 leaves odds of 1 in 2. The other item keeps chance 0 and draws nothing, so it
    // cannot disturb the replayed order.
    TimedItems[c.code].appearChance = 98;
    Ghost.chance = c.ghostChance;
    int owner = 0;
    uint8_t x = 0, y = 0;
    SeedWhere([&] {
      // The item comes when the draw is 1, not 0.
      if (pc::Random(2) != 1) return false;
      do owner = static_cast<int>(pc::Random(3)) + 1;
      while (owner == 2);
      // This draw is made for the cross and without a ghost as well. Leaving it out in those cases
      // would shift the draws for the cell.
      const bool ghosts = pc::Random(3) == 0;
      if (ghosts && c.code == CellSun && c.ghostChance > 0) owner = 0;
      do {
        x = static_cast<uint8_t>(pc::Random(80) + 1);
        y = static_cast<uint8_t>(pc::Random(25) + 1);
      } while (PlayField[x][y] != CellEmpty);
      // The first two cases take any arrival, while the third insists on a seed where the sun
      // really goes to the ghost.
      return c.code == CellCross || c.ghostChance == 0 || owner == 0;
    });
    UpdateTimedItems();
    EXPECT_EQ(TimedItems[c.code].owner, owner);
    EXPECT_EQ(TimedItems[c.code].x, x);
    EXPECT_EQ(TimedItems[c.code].y, y);
    EXPECT_EQ(PlayField[x][y], c.code);
  }
}

TEST_F(TimedItemsTest, WithoutAGhostTheSunAlwaysBelongsToAWorm) {
  // Both chances are high so that the sun comes and goes many times within the 2000 ticks and many
  // owners are drawn.
  TimedItems[CellSun].appearChance = 98, TimedItems[CellSun].vanishChance = 98;
  pc::SeedRandom(5);
  for (int tick = 0; tick < 2000; ++tick) {
    UpdateTimedItems();
    if (TimedItems[CellSun].x == 0) continue;
    ASSERT_NE(TimedItems[CellSun].owner, 0);
  }
}

TEST_F(TimedItemsTest, AnItemOfChanceZeroNeverComesAndDrawsNothing) {
  TimedItems[CellCross] = TimedItem{1, 0, 0, 0, 90};
  TimedItems[CellSun] = TimedItem{1, 0, 0, 0, 90};
  pc::SeedRandom(9);
  // The first number after the seed serves as a probe. If the hundred updates drew even once, the
  // generator would have moved on and the later comparison would almost surely fail.
  const uint32_t next = pc::Random(1000000);
  pc::SeedRandom(9);
  for (int tick = 0; tick < 100; ++tick) UpdateTimedItems();
  EXPECT_EQ(pc::Random(1000000), next);
  EXPECT_EQ(CountCells(CellCross) + CountCells(CellSun), 0);
}

TEST_F(TimedItemsTest, AFullFieldHangsNeitherTheItemsNorTheGhost) {
  // No empty cell is left, so a search without a limit would never return. At odds of 1 in 2 each
  // item tries about 100 times in 200 ticks.
  FillInterior(WormCell(3));
  const auto field = PlayField;
  TimedItems[CellCross].appearChance = 98;
  TimedItems[CellSun].appearChance = 98;
  Ghost.chance = 98;
  pc::SeedRandom(4);
  for (int tick = 0; tick < 200; ++tick) {
    StepGhost();
    UpdateTimedItems();
  }
  EXPECT_EQ(TimedItems[CellCross].x, 0);
  EXPECT_EQ(TimedItems[CellSun].x, 0);
  EXPECT_EQ(Ghost.x, 0);
  // Failed attempts must leave no trace: both items and the ghost stay at column 0 and no trail
  // cell is overwritten.
  EXPECT_EQ(PlayField, field);
}

}  // namespace

}  // namespace zirbelot
