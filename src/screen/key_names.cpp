// Not built yet.
#include "screen/key_names.h"

void ShowKeyName(uint8_t, bool) {}
uint8_t NormaliseKey(uint8_t code) { return code; }
