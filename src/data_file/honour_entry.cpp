// The insertion rule of the honour lists.
#include "data_file/honour_entry.h"

namespace zirbelot {

// With points 500, 300, 300, a score of 300 gets place 2.
int HonourPlace(const HonourPoints& points, uint16_t score) {
  for (int p = 1; p <= 10; ++p)
    if (points[p] <= score) return p;
  return 0;
}

// p must be 1 to 10; a 0 from HonourPlace has to be caught before.
void InsertHonourEntry(ScoreRecord& record, int level, int p, const Name& name, uint16_t points) {
  MoveDown(record.honourNames[level], p);
  MoveDown(record.honourPoints[level], p);
  record.honourNames[level][p] = name;
  record.honourPoints[level][p] = points;
}

}  // namespace zirbelot
