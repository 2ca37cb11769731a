// A worm's panel on the settings screen: the name box and the four key boxes
// around the little key diagram, and the places the player setup writes to.
#pragma once

#include <cstdint>
#include <string_view>

namespace zirbelot {

// The row of worm q's name field (column 7): ScreenRows-15, -10, -5.
uint8_t NameRow(int q);

// Puts the cursor where ShowKeyName shows worm q's key for direction d.
void GotoKey(int q, int d);

// The name of a human worm, or the 15-column marks of the other kinds.
std::string_view NameField(int q);

// Writes NameField(q) at column 7 of its row in `colour` on blue.
void WriteNameField(int q, uint8_t colour);

// Draws the whole panel of worm q from its name, kind, colour and keys.
void DrawWormPanel(int q);

}  // namespace zirbelot
