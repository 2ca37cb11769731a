// Screen dumps back into cells.
#include "screen_dump_reader.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/cp437.h"

namespace tools {

namespace {

using pc::TextScreen;

// The views point into `text`, which must outlive them. A final newline adds no empty line:
// "a\nb\n" gives two lines, while an empty line in the middle is kept.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return lines;
}

std::string AtLine(std::size_t number, const std::string& what) {
  return "line " + std::to_string(number) + ": " + what;
}

// The CP437 codes of a row's glyphs, or an error.
std::string ReadGlyphs(std::string_view line, uint8_t (&codes)[TextScreen::kColumns]) {
  // `i` counts bytes and `count` counts cells; they drift apart because a glyph outside ASCII
  // takes several UTF-8 bytes.
  std::size_t i = 0;
  int count = 0;
  while (i < line.size()) {
    char32_t c = cp437::DecodeUtf8(line.data(), line.size(), i);
    int code = cp437::FromUnicode(c);
    if (code < 0) {
      char name[16];
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
      return std::string("a character without a CP437 glyph, ") + name;
    }
    if (count == TextScreen::kColumns) break;
    codes[count++] = static_cast<uint8_t>(code);
  }
  if (count != TextScreen::kColumns || i < line.size()) return "not 80 glyphs";
  return "";
}

// Takes both cases and returns -1 for any other character, so callers can test the sign.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string ReadAttributes(std::string_view line, uint8_t (&attrs)[TextScreen::kColumns]) {
  // Checking the length first keeps the index 2 * x + 1 below inside the line.
  if (line.size() != 2 * TextScreen::kColumns) return "not 80 attributes of two hex digits";
  for (int x = 0; x < TextScreen::kColumns; ++x) {
    int high = HexDigit(line[2 * x]), low = HexDigit(line[2 * x + 1]);
    if (high < 0 || low < 0) return "not 80 attributes of two hex digits";
    // The first digit is the high half: "1E" becomes 1 * 16 + 14 = 30.
    attrs[x] = static_cast<uint8_t>(high << 4 | low);
  }
  return "";
}

}  // namespace

// Splits the dump into lines and takes them in pairs, so 50 lines make 25 rows. The line count is
// checked before the screen is touched; a later error leaves the screen reset, with the rows
// before the bad one filled in.
std::string ReadScreenDump(std::string_view dump, TextScreen& screen) {
  std::vector<std::string_view> lines = Lines(dump);
  if (lines.empty() || lines.size() % 2 != 0 || lines.size() / 2 > TextScreen::kMaxRows)
    return "not 1 to 50 rows of a line of glyphs and a line of attributes";
  int rows = static_cast<int>(lines.size() / 2);
  screen.Reset(rows);
  for (int y = 1; y <= rows; ++y) {
    std::size_t text = 2 * static_cast<std::size_t>(y - 1);
    uint8_t codes[TextScreen::kColumns], attrs[TextScreen::kColumns];
    if (std::string error = ReadGlyphs(lines[text], codes); !error.empty()) return AtLine(text + 1, error);
    if (std::string error = ReadAttributes(lines[text + 1], attrs); !error.empty())
      return AtLine(text + 2, error);
    // Cells are written only after both lines of the row have been read, so a bad row leaves none
    // of its cells behind.
    for (int x = 1; x <= TextScreen::kColumns; ++x) screen.Poke(x, y, pc::Cell{codes[x - 1], attrs[x - 1]});
  }
  return "";
}

}  // namespace tools
