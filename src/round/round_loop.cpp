// Not built yet.
#include "round/round_loop.h"

void PlayRound() {}
void SettleRound() {}
