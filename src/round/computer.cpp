// The computer's steering: a greedy look along the four straight lines from
// the head, each scored for what lies on it, and a turn towards the best.
#include "round/computer.h"

#include "round/steps.h"
#include "state/state.h"

namespace zirbelot {

namespace {

// Walks from the head in one direction up to and including the first blocking
// cell. The score is 8 bits wide and wraps.
uint8_t ScanScore(uint8_t q, uint8_t direction) {
  const Step step = kSteps[direction];
  int x = Worms[q].x, y = Worms[q].y;
  uint8_t score = 0;
  for (;;) {
    x += step.dx;
    y += step.dy;
    const uint8_t c = CellAt(x, y);
    ++score;
    if (c >= CellDigit && c <= CellHeart) score = static_cast<uint8_t>(score + c + 70);
    if (c == CellCross)
      score = TimedItems[CellCross].owner == q ? 0 : static_cast<uint8_t>(score + 70);
    if (c == CellSun) score = static_cast<uint8_t>(score + 76);
    if (c >= CellGhost) return score;
  }
}

}  // namespace

void ComputerSteer(uint8_t q) {
  uint8_t chosen = DirUp;
  uint8_t best = ScanScore(q, DirUp);
  for (uint8_t d = DirLeft; d <= DirDown; ++d) {
    const uint8_t score = ScanScore(q, d);
    if (score > best) {
      best = score;
      chosen = d;
    }
  }
  Worms[q].direction = chosen;
}

}  // namespace zirbelot
