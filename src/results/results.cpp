// Not built yet.
#include "results/results.h"

void ShowResults() {}
void SortDescending(uint8_t (&)[3], int32_t (&)[3]) {}
