// The VGA's text modes drawn cell by cell: 9-dot cells from the 8-dot fonts,
// the colours of each cell's attribute, the blink phase.
#include "platform/picture/picture.h"

#include <algorithm>
#include <array>

#include "platform/picture/ink.h"
#include "platform/picture/vga_fonts.h"

namespace pc::picture {

namespace {

constexpr int kBigCell = 16;
constexpr uint16_t kAllDots = 0x1FF;

// Each glyph's scan lines as 9 dots, the leftmost in bit 8: the eight of the
// font, and a ninth that repeats the eighth in the line-drawing codes C0h-DFh
// (so their lines meet the next cell's) and is blank in every other code.
template <std::size_t Height>
using DotRows = std::array<std::array<uint16_t, Height>, 256>;

template <std::size_t Height>
DotRows<Height> NineDots(const std::array<std::array<uint8_t, Height>, 256>& font) {
  DotRows<Height> rows{};
  for (int code = 0; code < 256; ++code) {
    bool repeat = code >= 0xC0 && code <= 0xDF;
    for (std::size_t y = 0; y < Height; ++y) {
      uint8_t dots = font[code][y];
      rows[code][y] = static_cast<uint16_t>(dots << 1 | (repeat ? dots & 1 : 0));
    }
  }
  return rows;
}

struct Glyph {
  const uint16_t* rows;
  int height;
};

// The 9x16 glyphs for cells of 16 scan lines, the 9x8 ones for smaller cells.
Glyph GlyphFor(int cellHeight, uint8_t code) {
  static const DotRows<16> big = NineDots(kFont8x16);
  static const DotRows<8> small = NineDots(kFont8x8);
  if (cellHeight >= kBigCell) return {big[code].data(), kBigCell};
  return {small[code].data(), 8};
}

}  // namespace

Look LookFor(int rows, bool mono) { return Look{rows, rows > 25 ? 8 : kBigCell, mono}; }

bool BlinkOn(uint64_t ms) {
  // 16 frames of 70 Hz are 1600/7 ms: the phase flips every 1600/7 ms.
  return ms * 7 / 1600 % 2 == 0;
}

bool AnyBlinking(const TextScreen& screen) {
  for (int y = 1; y <= screen.Rows(); ++y)
    for (int x = 1; x <= TextScreen::kColumns; ++x)
      if (screen.At(x, y).attr & 0x80) return true;
  return false;
}

void DrawScreen(const TextScreen& screen, const Look& look, bool blinkOn, Image& image) {
  image.width = kWidth;
  image.height = look.Height();
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, Rgb{});
  int rows = std::min(look.rows, screen.Rows());
  for (int y = 1; y <= rows; ++y)
    for (int x = 1; x <= TextScreen::kColumns; ++x) DrawCell(image, look, x, y, screen.At(x, y), blinkOn);
}

void DrawCell(Image& image, const Look& look, int column, int row, Cell cell, bool blinkOn) {
  if (image.width < kWidth || column < 1 || column > TextScreen::kColumns || row < 1 ||
      row * look.cellHeight > image.height)
    return;
  const Ink ink = InkFor(cell.attr, look.mono, blinkOn);
  const Glyph glyph = GlyphFor(look.cellHeight, cell.ch);
  Rgb* line = &image.At((column - 1) * kCellWidth, (row - 1) * look.cellHeight);
  for (int y = 0; y < look.cellHeight; ++y, line += image.width) {
    uint16_t dots = y < glyph.height ? glyph.rows[y] : 0;
    if (ink.underline && y == look.cellHeight - 1) dots = kAllDots;
    for (int x = 0; x < kCellWidth; ++x) line[x] = dots >> (kCellWidth - 1 - x) & 1 ? ink.fore : ink.back;
  }
}

}  // namespace pc::picture
