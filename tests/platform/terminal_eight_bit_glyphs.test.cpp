// The glyphs for a terminal that takes one byte per cell: the terminal's own
// line drawing where its entry has the shape, a plain stand-in elsewhere,
// and never a control byte.
#include "platform/terminal/eight_bit_glyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace {

using pc::term::EightBitGlyph;
using pc::term::EightBitGlyphs;

// xterm's line drawing: the VT100's shapes under their own names.
const std::string kXterm = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
// ansi's: the PC's own bytes, among them controls and 9Ch, which an 8-bit
// terminal must not get.
const std::string kAnsi = "+\x10,\x11-\x18.\x19" "0\xdb`\x04" "a\xb1" "f\xf8j\xd9q\xc4x\xb3}\x9c~\xfe";

struct Case {
  const std::string* acsc;
  char32_t glyph;
  EightBitGlyph shown;
};

const Case kCases[] = {
    {&kXterm, U'═', {'q', true}},   // a double line as the single one
    {&kXterm, U'╬', {'n', true}},
    {&kXterm, U'█', {'#', false}},  // xterm draws no block
    {&kXterm, U'A', {'A', false}},
    {&kXterm, U'ä', {'a', false}},
    {&kXterm, U'☺', {'o', false}},
    {&kAnsi, U'█', {'\xdb', true}},
    {&kAnsi, U'─', {'\xc4', true}},
    {&kAnsi, U'►', {'>', false}},   // its byte 10h is a control
    {&kAnsi, U'£', {'L', false}},   // its byte 9Ch is a control
    {&kAnsi, U'≥', {'>', false}},   // not in the entry
};

TEST(TerminalEightBitGlyphs, DrawsWhatTheTerminalHasAndStandsInForTheRest) {
  for (const Case& c : kCases) {
    EightBitGlyph shown = EightBitGlyphs(*c.acsc).Of(c.glyph);
    EXPECT_EQ(shown, c.shown) << "glyph U+" << std::hex << static_cast<uint32_t>(c.glyph);
  }
}

TEST(TerminalEightBitGlyphs, NoGlyphBecomesAControlByte) {
  for (const std::string* acsc : {&kXterm, &kAnsi}) {
    EightBitGlyphs glyphs(*acsc);
    for (int code = 0; code < 256; ++code) {
      auto byte = static_cast<unsigned char>(glyphs.Of(cp437::Glyph(static_cast<uint8_t>(code))).byte);
      EXPECT_TRUE((byte >= 0x20 && byte < 0x7f) || byte >= 0xa0) << "code " << code << " as byte " << int{byte};
    }
  }
}

}  // namespace
