// The insertion rule of the honour lists: the place a score takes in a
// level's list, and the entry put there with the places below moved down.
#pragma once

#include <cstdint>

#include "state/state.h"

namespace zirbelot {

using HonourPoints = Table<uint16_t, 1, 10>;

// The first place from the top whose points are not greater than `score`, so
// that a new score goes above equal older ones; 0 when there is none.
int HonourPlace(const HonourPoints& points, uint16_t score);

// Moves places p..9 of a list one place down; place 10 is lost.
template <typename T>
void MoveDown(Table<T, 1, 10>& places, int p) {
  for (int i = 10; i > p; --i) places[i] = places[i - 1];
}

// Puts the name and points at place p of the level's list in `record`, the
// places below moved one down.
void InsertHonourEntry(ScoreRecord& record, int level, int p, const Name& name, uint16_t points);

}  // namespace zirbelot
