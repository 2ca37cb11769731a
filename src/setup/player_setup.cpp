// Not built yet.
#include "setup/player_setup.h"

bool PlayerSetup() { return false; }
void AskKey(uint8_t&, bool&, uint8_t) {}
