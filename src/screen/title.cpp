// Not built yet.
#include "screen/title.h"

void TitleScreen(bool) {}
