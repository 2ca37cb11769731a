// The search for a free cell of the field.
#include "round/free_cell.h"

#include "platform/random.h"
#include "state/state.h"

namespace zirbelot {

bool FindFreeCell(uint8_t& x, uint8_t& y, int maxDraws) {
  for (int draws = 0; draws < maxDraws; ++draws) {
    x = static_cast<uint8_t>(pc::Random(80) + 1);
    y = static_cast<uint8_t>(pc::Random(ScreenRows) + 1);
    if (PlayField[x][y] == CellEmpty) return true;
  }
  return false;
}

}  // namespace zirbelot
