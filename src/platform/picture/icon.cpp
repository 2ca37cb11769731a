// Drawing the head through the picture code, then cutting and scaling it.
#include "platform/picture/icon.h"

#include <algorithm>

namespace pc::picture {
namespace {

constexpr uint8_t kHeadGlyph = 0x01;  // ☺
constexpr uint8_t kYellowOnBlack = 0x0E;

Image Blank(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<std::size_t>(width) * height, Rgb{});
  return image;
}

}  // namespace

Image HeadGlyph() {
  const Look look = LookFor(25, false);  // the 9x16 cells
  Image cell = Blank(kWidth, look.cellHeight);
  DrawCell(cell, look, 1, 1, Cell{kHeadGlyph, kYellowOnBlack}, true);
  // The corner pixel stands for the background, so the cut is right only while the glyph has no
  // ink there.
  const Rgb back = cell.At(0, 0);
  // The bounds start inside out, so the first ink pixel sets all four: one at (3, 5) makes left
  // and right 3, top and bottom 5.
  int left = kCellWidth, right = -1, top = look.cellHeight, bottom = -1;
  for (int y = 0; y < look.cellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x)
      if (cell.At(x, y) != back) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  Image glyph = Blank(right - left + 3, bottom - top + 3);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) glyph.At(x - left + 1, y - top + 1) = cell.At(x, y);
  return glyph;
}

Image SquareIcon(const Image& glyph, int size) {
  // Scaled by the ink, without the black around it, which may be cut.
  const int scale = std::max(1, size / (std::max(glyph.width, glyph.height) - 2));
  // The offset may be negative: a glyph of 9 x 9 in size 16 gets scale 16 / 7 = 2, so 18 pixels
  // start at -1 and only border is cut.
  const int x0 = (size - glyph.width * scale) / 2, y0 = (size - glyph.height * scale) / 2;
  Image icon = Blank(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int gx = (x - x0) / scale, gy = (y - y0) / scale;
      // Division rounds towards zero, so a pixel just before x0 would also give gx = 0; comparing
      // x and y themselves keeps it black.
      if (x >= x0 && y >= y0 && gx < glyph.width && gy < glyph.height) icon.At(x, y) = glyph.At(gx, gy);
    }
  return icon;
}

}  // namespace pc::picture
