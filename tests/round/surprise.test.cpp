// The surprise item: each of its seven effects, with seeds chosen so that the
// draw lands on the case, and the bounds every effect keeps.
#include <gtest/gtest.h>

#include <vector>

#include "platform/random.h"
#include "round/item_field.h"
#include "round/items.h"

namespace zirbelot {

namespace {

using pc::Random;

class SurpriseTest : public ItemFieldTest {
 protected:
  void SetUp() override {
    ItemFieldTest::SetUp();
    PlaceWorm(2, 20, 10);
    PlaceWorm(3, 30, 10);
    Worms[1].direction = DirUp;
    start = backend.NowMs();
  }
  // Worm 1's head onto a surprise at (10, 10), then its effect.
  void Open() {
    // The surprise has to lie in the cell before EnterCell runs, as its effect depends on what the
    // head meets there.
    PlayField[10][10] = CellSurprise;
    HeadOnto(1, 10, 10);
    EnterCell(1);
  }
  uint64_t start = 0;
};

TEST_F(SurpriseTest, SuddenEndWithAFanfare) {
  // The condition repeats the draws of the effect in their order, and SeedWhere looks for a seed
  // that meets it. The first draw picks one of seven effects; the second lets the sudden end
  // happen one time in three.
  SeedWhere([] { return Random(7) == 0 && Random(3) == 0; });
  Open();
  Table<uint8_t, 0, 3> ended{};
  ended[0] = 1;
  EXPECT_EQ(RoundFlags, ended);
  EXPECT_EQ(Worms[1].score, 25);
  const Tones tones = TonesSince(start);
  ASSERT_EQ(tones.size(), 4u + 120u + 1u);
  EXPECT_EQ((Tones{tones.begin(), tones.begin() + 5}),
            (Tones{{0, 4000}, {60, 0}, {80, 4000}, {140, 0}, {160, 4000 - 25}}));
  // The slide drops 25 Hz every 3 ms, so step 119 is 3975 - 25 * 119 = 1000.
  EXPECT_EQ(tones[4 + 119], (std::pair<uint64_t, int>{160 + 3 * 119, 1000}));
  EXPECT_EQ(tones.back(), (std::pair<uint64_t, int>{520, 0}));
}

TEST_F(SurpriseTest, TwoTimesInThreeTheSuddenEndDoesNothing) {
  SeedWhere([] { return Random(7) == 0 && Random(3) != 0; });
  Open();
  EXPECT_EQ(RoundFlags, (Table<uint8_t, 0, 3>{}));
  EXPECT_EQ(Worms[1].score, 0);
  EXPECT_EQ(Worms[1].direction, DirUp);
  EXPECT_EQ(TickDelay, 35);
  EXPECT_TRUE(backend.Tones().empty());
}

TEST_F(SurpriseTest, BonusPointsWithAChirp) {
  uint32_t r = 0;
  // The draw is kept in r while the seed is sought, so the expectations can use the same number.
  // Zero is refused because the score would not change and the test would prove little.
  SeedWhere([&] { return Random(7) == 1 && (r = Random(90)) > 0; });
  Worms[1].score = 100;
  Open();
  EXPECT_EQ(Worms[1].score, 100 + r);
  EXPECT_EQ(TonesSince(start), (Tones{{0, 3000}, {1, 0}}));
}

struct PenaltyCase {
  const char* name;
  uint16_t score;
  bool (*fits)(uint32_t r, uint16_t score);
};

TEST_F(SurpriseTest, APenaltyNeverTakesTheScoreBelowZero) {
  // The three cases lie on both sides of the limit and on it. With 40 points a draw of 41 to 89
  // must end at 0 and not wrap round to a huge unsigned score.
  const PenaltyCase cases[] = {
      {"more than the score", 40, [](uint32_t r, uint16_t s) { return r > s; }},
      {"exactly the score", 60, [](uint32_t r, uint16_t s) { return r == s; }},
      {"less than the score", 100, [](uint32_t r, uint16_t s) { return r > 0 && r < s; }},
  };
  for (const PenaltyCase& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t r = 0;
    SeedWhere([&] { return Random(7) == 2 && c.fits(r = Random(90), c.score); });
    Worms[1].score = c.score;
    backend.ClearTones();
    start = backend.NowMs();
    Open();
    EXPECT_EQ(Worms[1].score, c.score > r ? c.score - r : 0);
    EXPECT_EQ(TonesSince(start), (Tones{{0, 50}, {1, 0}}));
  }
}

TEST_F(SurpriseTest, SlowerKeepsTheLowEightBits) {
  for (uint8_t delay : {uint8_t{35}, uint8_t{250}}) {
    SCOPED_TRACE(int(delay));
    uint32_t r = 0;
    // A draw of at least 6 makes the delay of 250 overflow: 250 + 6 = 256 leaves 0, and 250 + 29
    // leaves 23. From 35 the sum is at most 64 and does not wrap.
    SeedWhere([&] { return Random(7) == 3 && (r = Random(30)) >= 6; });
    TickDelay = delay;
    Open();
    EXPECT_EQ(TickDelay, (delay + r) % 256);
  }
  EXPECT_TRUE(backend.Tones().empty());
}

TEST_F(SurpriseTest, FasterNeverLeavesADelayOfZero) {
  uint32_t r = 0, fresh = 0;
  SeedWhere([&] { return Random(7) == 4 && (r = Random(30)) > 0 && r < 35; });
  Open();
  EXPECT_EQ(TickDelay, 35 - r);

  // A drawn value equal to the delay would leave 0: a fresh delay 1..30 instead.
  SeedWhere([&] { return Random(7) == 4 && (r = Random(30)) > 0 && ((fresh = Random(30)), true); });
  // The delay is set to the number about to be drawn, so the subtraction gives exactly 0 and the
  // fresh draw, 0 to 29, has to replace it as 1 to 30.
  TickDelay = static_cast<uint8_t>(r);
  Open();
  EXPECT_EQ(TickDelay, fresh + 1);
  EXPECT_TRUE(backend.Tones().empty());
}

// One scattered number as drawn: its click, its cell and its value.
struct Scattered {
  int hz;
  uint8_t x, y, digit;
};

// Draws a scatter of level 5 with sound on or off, as the surprise does.
std::vector<Scattered> DrawScatter(bool sound) {
  // Three to seven numbers, each drawn in the order click, column, row, value.
  std::vector<Scattered> drawn(Random(5) + 3);
  for (Scattered& s : drawn) {
    // With the sound off the click takes no draw at all, which shifts all later numbers. The
    // replay has to skip it too, or cells and values would no longer match.
    s.hz = sound ? static_cast<int>(Random(5000) + 100) : 0;
    s.x = static_cast<uint8_t>(Random(80) + 1);
    s.y = static_cast<uint8_t>(Random(25) + 1);
    s.digit = static_cast<uint8_t>(Random(9) + 1);
  }
  return drawn;
}

bool Inside(const Scattered& s) { return s.x >= 3 && s.x <= 78 && s.y >= 3 && s.y <= 23; }

TEST_F(SurpriseTest, ScatterThrowsNumbersOntoFreeCellsOnly) {
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound ? "sound on" : "sound off");
    SoundOn = sound;
    std::vector<Scattered> drawn;
    SeedWhere([&] {
      if (Random(7) != 5) return false;
      drawn = DrawScatter(sound);
      int inside = 0;
      for (const Scattered& s : drawn) inside += Inside(s);
      // At least three numbers must fall inside and at least one outside, so that a single scatter
      // meets the trail, free cells and the border.
      return inside >= 3 && inside < static_cast<int>(drawn.size());
    });
    EmptyField();
    PlaceWorm(2, 20, 10);
    for (const Scattered& s : drawn) {
      if (!Inside(s)) continue;
      PlayField[s.x][s.y] = WormCell(3);  // the first one inside hits a trail
      break;
    }
    const auto before = PlayField;
    auto expected = PlayField;
    for (const Scattered& s : drawn) {
      // If two numbers hit the same cell the first one stays, because the second no longer finds
      // it empty.
      if (expected[s.x][s.y] == CellEmpty) expected[s.x][s.y] = s.digit;
    }
    // Set after the loop on purpose: a number drawn for (10, 10) finds the surprise there and must
    // not replace it.
    expected[10][10] = CellSurprise;
    backend.ClearTones();
    start = backend.NowMs();
    Open();

    EXPECT_EQ(PlayField, expected);
    Tones clicks;
    // The stop is expected even with the sound off. All changes carry time 0 because the scatter
    // does not wait between clicks.
    for (const Scattered& s : drawn) {
      if (sound) clicks.emplace_back(0, s.hz);
      clicks.emplace_back(0, 0);
    }
    EXPECT_EQ(TonesSince(start), clicks);
    for (uint8_t x = 3; x <= 78; ++x)
      for (uint8_t y = 3; y <= 23; ++y) {
        const uint8_t digit = PlayField[x][y];
        if (before[x][y] != CellEmpty || digit == CellEmpty || digit == CellSurprise) continue;
        EXPECT_EQ(At(x, y), (pc::Cell{static_cast<uint8_t>('0' + digit), 3}));
      }
    EXPECT_EQ(Worms[1].score, 0);
  }
}

TEST_F(SurpriseTest, ANewDirectionMayStopTheWormUnlessItIsAlone) {
  uint32_t r = 0;
  // The second draw is the new direction itself, and 0 means DirNone, which a worm with company
  // may get.
  SeedWhere([&] { return Random(7) == 6 && Random(5) == 0; });
  Open();
  EXPECT_EQ(Worms[1].direction, DirNone);

  SeedWhere([&] { return Random(7) == 6 && (r = Random(5)) == DirRight; });
  Open();
  EXPECT_EQ(Worms[1].direction, DirRight);

  ActiveWorms = 1;
  for (uint32_t seed = 0, n = 0; n < 40; ++n) {
    // Each search starts one past the last seed found, which gives 40 different seeds for the
    // effect. A lone worm must never draw a standstill in any of them.
    seed = SeedWhere([] { return Random(7) == 6; }, seed + 1);
    Open();
    EXPECT_NE(Worms[1].direction, DirNone);
    EXPECT_LE(Worms[1].direction, DirDown);
  }
  EXPECT_TRUE(backend.Tones().empty());
}

TEST_F(SurpriseTest, OverManySurprisesTheBoundsHoldAndOneInTwentyOneEndsTheRound) {
  SoundOn = false;
  Settings.level = 9;
  int suddenEnds = 0;
  const int surprises = 4200;
  for (int n = 0; n < surprises; ++n) {
    pc::SeedRandom(static_cast<uint32_t>(50000 + n));
    Worms[1].score = 30;
    // From 3 the slower effect reaches at most 3 + 29 = 32 and a fresh delay at most 30. A
    // subtraction that wrapped below zero would give a value far above 32 and fail.
    TickDelay = 3;
    RoundFlags = {};
    Open();
    ASSERT_NE(TickDelay, 0);
    ASSERT_LE(TickDelay, 32);
    ASSERT_LE(Worms[1].score, 30 + 89);
    suddenEnds += RoundFlags[0];
  }
  // One in seven times one in three makes 1 in 21, so 200 of 4200 are expected and 151 to 249
  // accepted. The seeds are fixed, so the result does not vary between runs.
  EXPECT_GT(suddenEnds, surprises / 21 * 3 / 4);
  EXPECT_LT(suddenEnds, surprises / 21 * 5 / 4);
}

}  // namespace

}  // namespace zirbelot
