// What a cell does to the worm whose head has just moved onto it: the table
// from cell code to effect, and the numbers and the heart.
#include "round/items.h"

#include "round/gate.h"
#include "round/surprise.h"
#include "round/timed_items.h"
#include "state/state.h"
#include "state/timing.h"

namespace zirbelot {

void AddPoints(uint8_t q, int points) {
  Worms[q].score = static_cast<uint16_t>(Worms[q].score + points);
}

namespace {

uint8_t CellUnder(uint8_t q) { return PlayField[Worms[q].x][Worms[q].y]; }

// A number 1..9: 20 points per unit and a tone in the worm's pitch.
void EatDigit(uint8_t q) {
  AddPoints(q, 20 * CellUnder(q));
  SoundCue(Worms[q].pitch, 7);
}

// The heart is the number ten with 15 points on top, and a chirp before the tone.
void EatHeart(uint8_t q) {
  AddPoints(q, 20 * 10 + 15);
  SoundCue(3000, 1);
  SoundCue(Worms[q].pitch, 7);
}

void NoEffect(uint8_t) {}

using Effect = void (*)(uint8_t q);

// Indexed by the cell code 0..15.
constexpr Effect kEffects[16] = {
    NoEffect, EatDigit, EatDigit, EatDigit, EatDigit,     EatDigit, EatDigit, EatDigit,
    EatDigit, EatDigit, EatHeart, EatCross, EatSun,       NoEffect, OpenSurprise, PassGate,
};

}  // namespace

void EnterCell(uint8_t q) {
  uint8_t c = CellUnder(q);
  if (c < 16) kEffects[c](q);
}

}  // namespace zirbelot
