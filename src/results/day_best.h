// The worms of the day: the two best round scores since the program started.
#pragma once

namespace zirbelot {

// Enters worms 3, 2, 1 in this order; an equal score wins the place.
void UpdateDayBest();
// The two entries on lines 11 and 12, this screen's entries in their colour.
void ShowDayBest();

}  // namespace zirbelot
