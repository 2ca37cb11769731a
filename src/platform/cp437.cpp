// UTF-8 output of CP437 glyphs.
#include "platform/cp437.h"

namespace cp437 {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // Two bytes carry 5 + 6 bits: ü (U+00FC) becomes C3 BC.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // Three bytes carry 4 + 6 + 6 bits: █ (U+2588) becomes E2 96 88.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string ToUtf8(std::string_view bytes) {
  std::string out;
  // Only a first guess: box-drawing glyphs take three bytes each, and the string grows if they
  // outnumber the ASCII ones.
  out.reserve(bytes.size() * 2);
  for (char b : bytes) AppendUtf8(out, Glyph(static_cast<uint8_t>(b)));
  return out;
}

}  // namespace cp437
