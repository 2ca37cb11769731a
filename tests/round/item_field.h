// A bare field for the tests of the items and the ghost: border everywhere,
// an empty interior, three worms with their defaults, 25 rows.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/random.h"
#include "platform/scripted/scripted_backend.h"
#include "state/state.h"
#include "support/game_test.h"

namespace zirbelot {

// A tone log as (virtual time, Hz) pairs; 0 Hz is silence.
using Tones = std::vector<std::pair<uint64_t, int>>;

class ItemFieldTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseRows(25);
    SetDefaults();
    ActiveWorms = 3;
    Settings.level = 5;
    TickDelay = 35;
    EmptyField();
    backend.ClearTones();
  }

  static void EmptyField() {
    for (int x = 1; x <= 80; ++x)
      for (int y = 1; y <= 50; ++y) PlayField[x][y] = CellBorder;
    FillInterior(CellEmpty);
  }

  static void FillInterior(uint8_t code) {
    for (int x = 3; x <= 78; ++x)
      for (int y = 3; y <= ScreenRows - 2; ++y) PlayField[x][y] = code;
  }

  // Puts worm q's head on (x, y): the cell takes the worm's code.
  static void PlaceWorm(uint8_t q, uint8_t x, uint8_t y) {
    Worms[q].x = x;
    Worms[q].y = y;
    PlayField[x][y] = WormCell(q);
  }

  // Moves worm q's head onto (x, y) without marking the cell, as the round
  // loop does before it calls EnterCell.
  static void HeadOnto(uint8_t q, uint8_t x, uint8_t y) {
    Worms[q].x = x;
    Worms[q].y = y;
  }

  // The first seed from `from` on whose draws satisfy `draws` (which calls
  // pc::Random itself); the generator is left seeded with it.
  static uint32_t SeedWhere(const std::function<bool()>& draws, uint32_t from = 1) {
    for (uint32_t seed = from; seed < from + 1000000; ++seed) {
      pc::SeedRandom(seed);
      if (draws()) {
        pc::SeedRandom(seed);
        return seed;
      }
    }
    ADD_FAILURE() << "no seed gives these draws";
    return 0;
  }

  // The tone log with times relative to `start`.
  Tones TonesSince(uint64_t start) const {
    Tones tones;
    for (const pc::ToneChange& t : backend.Tones()) tones.emplace_back(t.atMs - start, t.hz);
    return tones;
  }

  static int CountCells(uint8_t code) {
    int n = 0;
    for (int x = 1; x <= 80; ++x)
      for (int y = 1; y <= 50; ++y) n += PlayField[x][y] == code;
    return n;
  }
};

}  // namespace zirbelot
