// Not built yet.
#include "round/level.h"

void BuildLevel(uint8_t) {}
