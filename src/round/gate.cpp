// The gate: a worm that enters it leaves elsewhere. A gate on the ring of the
// frame leads to the cell just inside the opposite side; a gate inside the
// field leads to a random free cell.
#include "round/gate.h"

#include "round/free_cell.h"
#include "round/glide.h"
#include "round/items.h"
#include "state/state.h"
#include "state/timing.h"

namespace zirbelot {

namespace {

// The inside gate stops looking after more than 4000 draws and takes the last
// cell drawn, whatever it holds.
constexpr int kInsideGateDraws = 4001;

// A side of the ring: when the worm stands on it, the coordinate that changes,
// its value just inside the opposite side, and its value just inside this side.
struct RingSide {
  bool here;
  uint8_t& coordinate;
  uint8_t exit;
  uint8_t back;
};

// Moves worm q through a ring gate; false when the gate is not on the ring.
// A blocked exit puts the worm back just inside the ring, where it crashes.
bool LeaveRing(uint8_t q) {
  WormRecord& w = Worms[q];
  const auto bottomRing = static_cast<uint8_t>(ScreenRows - 1);
  const auto lastRow = static_cast<uint8_t>(ScreenRows - 2);
  RingSide sides[] = {
      {w.x == 2, w.x, 78, 3},
      {w.x == 79, w.x, 3, 78},
      {w.y == 2, w.y, lastRow, 3},
      {w.y == bottomRing, w.y, 3, lastRow},
  };
  for (RingSide& side : sides) {
    if (!side.here) continue;
    side.coordinate = side.exit;
    if (PlayField[w.x][w.y] >= CellGhost) {
      side.coordinate = side.back;
      RoundFlags[q] = 1;
    }
    return true;
  }
  return false;
}

}  // namespace

void PassGate(uint8_t q) {
  WormRecord& w = Worms[q];
  StartTone(w.pitch);
  AddPoints(q, 35);
  if (!LeaveRing(q)) FindFreeCell(w.x, w.y, kInsideGateDraws);
  ScaledDelay(10);
  Glide(40, w.pitch - 30, 10, 1);
}

}  // namespace zirbelot
