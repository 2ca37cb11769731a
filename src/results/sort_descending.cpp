// The stable three-pair sort of the rankings.
#include "results/sort_descending.h"

#include <utility>

namespace zirbelot {

// Passes over the pairs (1, 2) and (2, 3) until one swaps nothing; only a
// strictly smaller first value swaps, so equal values keep their order.
void SortDescending(uint8_t (&worms)[3], int32_t (&values)[3]) {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = 0; i < 2; ++i) {
      if (values[i] < values[i + 1]) {
        std::swap(values[i], values[i + 1]);
        std::swap(worms[i], worms[i + 1]);
        swapped = true;
      }
    }
  }
}

}  // namespace zirbelot
