// Not built yet.
#include "round/ghost.h"

void StepGhost() {}
