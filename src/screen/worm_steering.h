// Tells the platform the worms' kinds and steering keys, for the controllers
// that stand in for the keyboard; called whenever they change.
#pragma once

namespace zirbelot {

void TellWormSteering();

}  // namespace zirbelot
