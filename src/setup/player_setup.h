// The player setup: names, kinds and keys of the three worms.
#pragma once

namespace zirbelot {

// Returns true when a worm's name or kind differs from what it was on entry.
bool PlayerSetup();

}  // namespace zirbelot
