// Not built yet.
#include "round/controls.h"

void ReadRoundControls() {}
void ShowPauseBox(bool) {}
