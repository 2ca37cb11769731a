// Not built yet.
#include "frame/start_up.h"

void StartUp() {}
void ResetRound() {}
