// How an attribute byte of the old text screen shows on a terminal: a colour
// pair and the terminal's own attributes. Colour terminals get the 16
// foregrounds and 8 backgrounds (bold for the bright ones when the terminal has
// only 8 colours); the monochrome mode and terminals without colour show the
// attributes as a monochrome adapter did.
#pragma once

#include "platform/machine/internals_only.h"

#include <cstdint>

namespace pc::term {

enum class Palette {
  kMono,       // no colours: underline, intensity, reverse, blink
  kColours8,   // 8 colours, bright foregrounds in bold
  kColours16,  // 16 colours
};

struct CellLook {
  int pair = 0;  // colour pair; 0 is the terminal's own colours
  bool bold = false;
  bool dim = false;
  bool underline = false;
  bool reverse = false;
  bool blink = false;
  bool hidden = false;  // the glyph cannot be seen: draw a blank
  bool operator==(const CellLook&) const = default;
};

CellLook LookOf(uint8_t attr, Palette palette);

// The colour pairs of a palette are 1 .. PairCount(palette) - 1.
int PairCount(Palette palette);

// The curses colour numbers of a pair.
struct PairColours {
  int fg;
  int bg;
  bool operator==(const PairColours&) const = default;
};
PairColours ColoursOfPair(int pair, Palette palette);

// The red, green and blue (0xRRGGBB) the PC showed for a curses colour
// number 0-15: brown as brown (AA5500), not a dark yellow.
uint32_t PcColourOf(int colour);

// The palette a terminal with these numbers of colours and pairs can show.
Palette PaletteFor(int colours, int pairs);

}  // namespace pc::term
