// Not built yet.
#include "round/computer.h"

void ComputerSteer(uint8_t) {}
