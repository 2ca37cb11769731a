// What the settings screen and the level selection share: the rows they clear
// below the title, the blue boxes on the right and the sound box with its mark.
#pragma once

#include <cstdint>

namespace zirbelot {

// Clears columns 1..lastColumn of rows ScreenRows-17..ScreenRows in the current
// colours; the window is the whole screen again afterwards.
void ClearSetupRows(uint8_t lastColumn);

// A blue box of four rows on the right, (61, ScreenRows-top)..(75, ScreenRows-top+3).
void DrawSideBox(int top);

// The side box at (61, ScreenRows-16)..(75, ScreenRows-13) with "Sound: " and the
// mark that ToggleSound redraws at column 70, row ScreenRows-15.
void DrawSoundBox();

}  // namespace zirbelot
