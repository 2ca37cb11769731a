// Not built yet.
#include "setup/level_selection.h"

void LevelSelection(uint8_t& level, bool&) { level = 1; }
void WaitAnimation(uint8_t& key) { key = 13; }
