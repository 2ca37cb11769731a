// Code page 437: the glyph of every byte, and the compile-time conversion of the
// game's readable UTF-8 text literals into the CP437 bytes the old screen shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp437 {

// The 256 glyphs, sixteen to a line, as a code-page chart shows them.
inline constexpr char32_t kGlyphs[257] =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼"
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    U" !\"#$%&'()*+,-./"
    U"0123456789:;<=>?"
    U"@ABCDEFGHIJKLMNO"
    U"PQRSTUVWXYZ[\\]^_"
    U"`abcdefghijklmno"
    U"pqrstuvwxyz{|}~⌂"
    U"ÇüéâäàåçêëèïîìÄÅ"
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩"
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ";

constexpr char32_t Glyph(uint8_t code) { return kGlyphs[code]; }

// The CP437 code of a Unicode character, or -1 when the code page has none.
// Byte 0 and FFh both show as a blank; a blank maps to 20h.
constexpr int FromUnicode(char32_t c) {
  if (c == U' ') return 0x20;
  for (int i = 1; i < 255; ++i)
    if (kGlyphs[i] == c) return i;
  return -1;
}

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t c);
// The UTF-8 text of a run of CP437 bytes, each byte one glyph.
std::string ToUtf8(std::string_view bytes);

// Decodes one UTF-8 sequence at s[i]; advances i. Returns U'\uFFFD' on a bad byte.
template <typename Byte>
constexpr char32_t DecodeUtf8(const Byte* s, std::size_t n, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return U'\uFFFD';
  char32_t c = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= n) return U'\uFFFD';
    auto cb = static_cast<unsigned char>(s[i]);
    if ((cb & 0xC0) != 0x80) return U'\uFFFD';
    c = (c << 6) | (cb & 0x3F);
    ++i;
  }
  return c;
}

// The bytes of a text literal, kept unsigned (some compilers stumble over
// negative chars in template arguments).
template <std::size_t N>
struct Utf8Literal {
  unsigned char text[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = static_cast<unsigned char>(s[i]);
  }
};

template <std::size_t N>
struct Bytes {
  char data[N]{};
  std::size_t size = 0;
};

template <Utf8Literal L>
consteval auto Convert() {
  Bytes<sizeof(L.text)> out;
  constexpr std::size_t n = sizeof(L.text) - 1;  // without the terminating NUL
  std::size_t i = 0;
  while (i < n) {
    char32_t c = DecodeUtf8(L.text, n, i);
    int code = FromUnicode(c);
    if (code < 0) throw "character without a CP437 code in a text literal";
    out.data[out.size++] = static_cast<char>(code);
  }
  return out;
}

template <Utf8Literal L>
inline constexpr auto kConverted = Convert<L>();

}  // namespace cp437

// "Auf die Plätze..."_cp is the text as CP437 bytes, checked at compile time.
template <cp437::Utf8Literal L>
consteval std::string_view operator""_cp() {
  return {cp437::kConverted<L>.data, cp437::kConverted<L>.size};
}
