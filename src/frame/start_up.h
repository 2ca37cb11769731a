// One-time start-up and the reset before every round.
#pragma once

namespace zirbelot {

// Parameter and help, delay calibration, text mode and row count, defaults,
// data file, ResetRound. May end the program (help 0, wrong parameter 4,
// data-file error 5).
void StartUp();

// Prepares the per-round fields: scores, flags, directions and queues, the
// active worms and their start cells, no timed items and no ghost.
void ResetRound();

}  // namespace zirbelot
