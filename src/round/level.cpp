// Building a level: the frame and walls, the worms' start cells, the items,
// the pace of the ticks and the chances of the timed items and the ghost. The
// order of the steps is the order of the random draws, so it must not change.
#include "round/level.h"

#include <cmath>

#include "platform/random.h"
#include "round/field.h"
#include "round/free_cell.h"
#include "state/state.h"

namespace zirbelot {

namespace {

void FillRect(int x1, int y1, int x2, int y2, uint8_t code) {
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) PlayField[x][y] = code;
}

void BuildFrame() {
  FillRect(1, 1, 80, 50, CellBorder);
  FillRect(3, 3, 78, ScreenRows - 2, CellEmpty);
}

// Level 9: two crosses of wall whose size follows the screen height.
void BuildCrosses() {
  const int h = ScreenRows / 2;
  const int a = ScreenRows / 6;
  for (int column : {24, 56}) {
    FillRect(column, h - a + 1, column + 1, h + a, CellBorder);
    FillRect(column - a, h, column + 1 + a, h + 1, CellBorder);
  }
}

void SetTickDelay(uint8_t level) {
  TickDelay = static_cast<uint8_t>((10 - level) * 8 - 5);
  TickDelay = static_cast<uint8_t>(TickDelay + std::lround(DelayScale));
}

// A switched-off worm has a position but leaves no cell.
void MarkWormCell(int q) {
  if (Worms[q].kind != KindNone) PlayField[Worms[q].x][Worms[q].y] = WormCell(q);
}

// Levels 4 and up: random start cells, each worm's taken before the next
// worm draws its own.
void PlaceWormsAtRandom() {
  for (int q = 1; q <= 3; ++q) {
    FindFreeCell(Worms[q].x, Worms[q].y);
    MarkWormCell(q);
  }
}

void MarkWormCells() {
  for (int q = 1; q <= 3; ++q) MarkWormCell(q);
}

// A free cell of the field; on a field without one, a cell that is nowhere,
// so that what was to be placed is dropped instead of overwriting the frame.
uint8_t& FreeCell() {
  static uint8_t nowhere = CellEmpty;
  uint8_t x = 0, y = 0;
  return FindFreeCell(x, y) ? PlayField[x][y] : nowhere;
}

void PlaceOnFreeCells(int count, uint8_t code) {
  for (int i = 0; i < count; ++i) FreeCell() = code;
}

void PlaceNumbers(uint8_t level) {
  if (level >= 2 && level <= 4)
    for (uint8_t v = 1; v <= 10; ++v) FreeCell() = v;
  if (level >= 5) {
    for (int i = 0; i < 2 * level + 2; ++i) {
      uint8_t& cell = FreeCell();  // the digit is drawn after its cell
      cell = static_cast<uint8_t>(pc::Random(9) + 1);
    }
    FreeCell() = CellHeart;
  }
}

void SetSunChances(uint8_t level) {
  TimedItem& sun = TimedItems[CellSun];
  if (level < 3) {
    sun.appearChance = 0;
    return;
  }
  sun.appearChance = level == 3 ? 15 : static_cast<uint8_t>(10 * level);
  sun.vanishChance = static_cast<uint8_t>((ActiveWorms + 7) * (10 - level));
}

void SetCrossChances(uint8_t level) {
  TimedItem& cross = TimedItems[CellCross];
  if (level < 5) {
    cross.appearChance = 0;
    return;
  }
  cross.appearChance = static_cast<uint8_t>(10 * level);
  cross.vanishChance = static_cast<uint8_t>((10 - level) * 10);
}

// Levels 7 and 8: gates at random places of the inner ring, untested.
void PlaceRingGates(uint8_t level) {
  const int rows = ScreenRows;
  for (int i = 0; i < 4 * (level - 4); ++i) {
    PlayField[pc::Random(76) + 3][2] = CellGate;
    PlayField[pc::Random(76) + 3][rows - 1] = CellGate;
    PlayField[2][pc::Random(rows - 4) + 3] = CellGate;
    PlayField[79][pc::Random(rows - 4) + 3] = CellGate;
  }
}

// Levels 8 and 9: the whole inner ring but its four corners is gates.
void BuildGateRing() {
  FillRect(3, 2, 78, 2, CellGate);
  FillRect(3, ScreenRows - 1, 78, ScreenRows - 1, CellGate);
  FillRect(2, 3, 2, ScreenRows - 2, CellGate);
  FillRect(79, 3, 79, ScreenRows - 2, CellGate);
}

}  // namespace

void BuildLevel(uint8_t level) {
  BuildFrame();
  if (level == 9) BuildCrosses();
  SetTickDelay(level);
  if (level >= 4) PlaceWormsAtRandom();
  MarkWormCells();
  PlaceNumbers(level);
  SetSunChances(level);
  if (level >= 3) PlaceOnFreeCells(level, CellSurprise);
  Ghost.chance = level >= 4 ? static_cast<uint8_t>((level - 1) * 10) : 0;
  SetCrossChances(level);
  if (level >= 5) PlaceOnFreeCells(2 * (level - 3), CellGate);
  if (level == 7 || level == 8) PlaceRingGates(level);
  if (level >= 8) BuildGateRing();
  DrawField(1, 1, 80, ScreenRows, Marks{});
}

}  // namespace zirbelot
