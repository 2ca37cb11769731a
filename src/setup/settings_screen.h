// The settings screen: the three worm panels, the sound box and the command box;
// runs the player setup and brings the standings up to date.
#pragma once

namespace zirbelot {

void SettingsScreen();

}  // namespace zirbelot
