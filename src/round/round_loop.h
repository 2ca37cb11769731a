// One round: the countdown, the ticks, and the settling of the scores.
#pragma once

namespace zirbelot {

void PlayRound();
// Head-on rule, crash sounds, bonuses, deductions and the tie pass.
void SettleRound();

}  // namespace zirbelot
