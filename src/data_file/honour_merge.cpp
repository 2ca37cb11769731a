// Entering one game's new honour-list entries into the lists of a shared file.
#include "data_file/honour_merge.h"

#include "data_file/honour_entry.h"

namespace zirbelot {

namespace {

// How many places from..to of the level's list in `record` hold this entry.
int Count(const ScoreRecord& record, int level, int from, int to, const Name& name, uint16_t points) {
  int n = 0;
  for (int p = from; p <= to; ++p)
    if (record.honourNames[level][p] == name && record.honourPoints[level][p] == points) ++n;
  return n;
}

// True when place p of `mine` is one of the entries that `seen` lacks: of
// equal entries the upper ones are the newer (a new score goes above equal
// older ones), so the place is new when more of them stand from p down than
// `seen` has.
bool IsNew(const ScoreRecord& mine, const ScoreRecord& seen, int level, int p) {
  const Name& name = mine.honourNames[level][p];
  uint16_t points = mine.honourPoints[level][p];
  return !name.Empty() && Count(mine, level, p, 10, name, points) > Count(seen, level, 1, 10, name, points);
}

}  // namespace

void MergeNewEntries(ScoreRecord& found, const ScoreRecord& seen, const ScoreRecord& mine) {
  for (int level = 1; level <= 9; ++level)
    for (int p = 10; p >= 1; --p) {
      if (!IsNew(mine, seen, level, p)) continue;
      uint16_t points = mine.honourPoints[level][p];
      int place = HonourPlace(found.honourPoints[level], points);
      if (place != 0) InsertHonourEntry(found, level, place, mine.honourNames[level][p], points);
    }
}

}  // namespace zirbelot
