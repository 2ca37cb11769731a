// Not built yet.
#include "round/field.h"

void DrawField(uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t) {}
