// The VGA's two fonts: the glyph of each of the 256 CP437 codes, one byte per
// scan line from the top, the leftmost of its eight dots in bit 7. The tables
// are generated at build time from Debian's console fonts
// (generate_vga_fonts.py), so the game reads no font file.
#pragma once

#include <array>
#include <cstdint>

namespace pc::picture {

extern const std::array<std::array<uint8_t, 16>, 256> kFont8x16;
extern const std::array<std::array<uint8_t, 8>, 256> kFont8x8;

}  // namespace pc::picture
