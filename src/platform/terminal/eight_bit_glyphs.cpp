// The line-drawing names are the VT100's, as terminfo's acsc uses them.
#include "platform/terminal/eight_bit_glyphs.h"

#include <string_view>

#include "platform/cp437.h"

namespace pc::term {
namespace {

// The stand-in of each CP437 glyph that is not printable ASCII, by its code
// for 00h-1Fh, then 7Fh-FFh.
constexpr std::string_view kControlStandIns = " oOv*++*o0o><dd*><|!PS_|^v><L-^v";
constexpr std::string_view kHighStandIns =
    "^"
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "asGpSsutFTOd8fen"
    "=+><||/~o..Vn2# ";

struct Drawing {
  std::u32string_view glyphs;
  char name;  // acsc's name of the shape
};

// The shapes the VT100's line drawing has, and the glyphs that take them.
constexpr Drawing kDrawings[] = {
    {U"─═", 'q'}, {U"│║", 'x'}, {U"┌╔╓╒", 'l'}, {U"┐╗╖╕", 'k'}, {U"└╚╙╘", 'm'}, {U"┘╝╜╛", 'j'},
    {U"├╠╞╟", 't'}, {U"┤╣╡╢", 'u'}, {U"┬╦╤╥", 'w'}, {U"┴╩╧╨", 'v'}, {U"┼╬╪╫", 'n'},
    {U"█▄▀▌▐■", '0'}, {U"▓▒", 'a'}, {U"░", 'h'}, {U"°", 'f'}, {U"±", 'g'}, {U"≤", 'y'},
    {U"≥", 'z'}, {U"π", '{'}, {U"£", '}'}, {U"·∙•", '~'}, {U"♦", '`'}, {U"►→", '+'},
    {U"◄←", ','}, {U"▲↑", '-'}, {U"▼↓", '.'},
};

// A byte an 8-bit terminal shows as a glyph: printable ASCII or A0h-FFh.
bool Printable(unsigned char byte) { return (byte >= 0x20 && byte < 0x7F) || byte >= 0xA0; }

char StandIn(char32_t glyph) {
  if (glyph >= 0x20 && glyph < 0x7F) return static_cast<char>(glyph);
  int code = cp437::FromUnicode(glyph);
  if (code < 0) return '?';
  return code < 0x20 ? kControlStandIns[static_cast<size_t>(code)] : kHighStandIns[static_cast<size_t>(code - 0x7F)];
}

}  // namespace

EightBitGlyphs::EightBitGlyphs(const std::string& acsc) {
  for (size_t i = 0; i + 1 < acsc.size(); i += 2) {
    auto name = static_cast<unsigned char>(acsc[i]);
    auto byte = static_cast<unsigned char>(acsc[i + 1]);
    if (name < drawn_.size() && Printable(byte)) drawn_[name] = byte;
  }
}

EightBitGlyph EightBitGlyphs::Of(char32_t glyph) const {
  for (const Drawing& d : kDrawings)
    if (d.glyphs.find(glyph) != std::u32string_view::npos && drawn_[static_cast<size_t>(d.name)] != 0)
      return {static_cast<char>(drawn_[static_cast<size_t>(d.name)]), true};
  return {StandIn(glyph), false};
}

}  // namespace pc::term
