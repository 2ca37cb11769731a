// Not built yet.
#include "round/items.h"

void EnterCell(uint8_t) {}
void UpdateTimedItems() {}
