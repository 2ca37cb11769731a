// The glyphs on a terminal that takes one byte per cell (not UTF-8): lines,
// corners and blocks in the terminal's own line drawing where its entry
// (acsc) has them, a plain stand-in from the printable ASCII for everything
// else. No byte from 80h to 9Fh is ever chosen: an 8-bit terminal reads
// those as controls.
#pragma once

#include "platform/machine/internals_only.h"

#include <array>
#include <string>

namespace pc::term {

struct EightBitGlyph {
  char byte = ' ';
  bool lineDrawing = false;  // between smacs and rmacs
  bool operator==(const EightBitGlyph&) const = default;
};

class EightBitGlyphs {
 public:
  // `acsc`: the entry's pairs of a line-drawing name and the terminal's byte.
  explicit EightBitGlyphs(const std::string& acsc);

  EightBitGlyph Of(char32_t glyph) const;

 private:
  std::array<unsigned char, 128> drawn_{};  // the terminal's byte of each name, 0: none
};

}  // namespace pc::term
