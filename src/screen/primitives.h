// The small operations every screen is built on: the keyboard helpers, the
// sound switch with its mark, zero-padded numbers and shadowed boxes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/key.h"

namespace zirbelot {

// Reads and discards every pending key byte; the last one read stays in LastKey.
void FlushKeys();

// Waits for one key and gives it whole: a plain key its character code, an
// extended key (0 first) its scan code.
Key ReadKeyPair();

// Flips SoundOn; with showMark, redraws the mark (0Eh or "/") on the setup
// screens' sound panel or on the round's bottom line.
void ToggleSound(bool showMark, bool setupScreen);

// A text at (x, y), and a text followed by a line break.
void WriteAt(uint8_t x, uint8_t y, std::string_view text);
void WriteLine(std::string_view text);

// The decimal text of n with "0" in front until it is at least 4 long.
std::string Pad4(uint16_t n);

// A rectangle of the screen from its top left to its bottom right corner,
// both included.
struct Box {
  uint8_t x1, y1, x2, y2;
};

// A block of colour `fill` over the box with a drop shadow: a full-cell
// shadow when shadowBg is dark grey, a half-cell one otherwise. Afterwards
// text appears in the previous foreground on the box's colour.
void ShadowBox(const Box& box, uint8_t fill, uint8_t shadowFg, uint8_t shadowBg);

}  // namespace zirbelot
