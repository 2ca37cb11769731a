// The honour list of the level just played: the human worms' round scores
// entered in order, and its ten places shown.
#pragma once

#include <cstdint>

#include "state/one_based.h"

namespace zirbelot {

// For each place, the worm that entered it on this results screen, else 0.
using EntryMarks = Table<uint8_t, 1, 10>;

// Enters every human worm with more than 0 points above the first place whose
// points are not greater; marks follow their places down.
void EnterHonourList(EntryMarks& newEntryOwner);
// The ten places on lines 3..12, new entries in their worm's colour.
void ShowHonourList(const EntryMarks& newEntryOwner);

}  // namespace zirbelot
