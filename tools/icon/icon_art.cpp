// Drawing the head through the picture code, then cutting, scaling and
// tracing it.
#include "icon_art.h"

#include <algorithm>
#include <cstdio>

namespace tools {
namespace {

using pc::picture::Image;
using pc::picture::Rgb;

constexpr uint8_t kHeadGlyph = 0x01;  // ☺
constexpr uint8_t kYellowOnBlack = 0x0E;

Image Blank(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<std::size_t>(width) * height, Rgb{});
  return image;
}

std::string Hex(Rgb c) {
  // Eight bytes hold the #, six digits and the closing zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

}  // namespace

// Draws the character as the first cell of an otherwise empty screen row, finds the smallest box
// around its ink and copies that box into a new image.
Image HeadGlyph() {
  const pc::picture::Look look = pc::picture::LookFor(25, false);  // the 9x16 cells
  Image cell = Blank(pc::picture::kWidth, look.cellHeight);
  pc::picture::DrawCell(cell, look, 1, 1, pc::Cell{kHeadGlyph, kYellowOnBlack}, true);
  // The corner pixel stands for the background; whatever differs from it counts as ink.
  const Rgb back = cell.At(0, 0);
  // The box starts inside out, so the first ink pixel sets all four edges.
  int left = pc::picture::kCellWidth, right = -1, top = look.cellHeight, bottom = -1;
  for (int y = 0; y < look.cellHeight; ++y)
    for (int x = 0; x < pc::picture::kCellWidth; ++x)
      if (cell.At(x, y) != back) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  // The span right - left + 1 plus a border pixel on both sides makes + 3; ink in columns 1 to 7
  // gives a width of 9.
  Image glyph = Blank(right - left + 3, bottom - top + 3);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) glyph.At(x - left + 1, y - top + 1) = cell.At(x, y);
  return glyph;
}

// The - 2 takes the border off before dividing: ink 10 pixels high in a size of 64 gives 64 / 10 =
// 6. The scale never drops below 1, so a glyph larger than the icon is cropped.
Image SquareIcon(const Image& glyph, int size) {
  // Scaled by the ink, without the black around it, which may be cut.
  const int scale = std::max(1, size / (std::max(glyph.width, glyph.height) - 2));
  // The offsets can be negative when only the ink fits. A glyph of 12 with its border, at scale 2
  // in a size of 22, starts at -1 and loses the outermost pixel of its border.
  const int x0 = (size - glyph.width * scale) / 2, y0 = (size - glyph.height * scale) / 2;
  Image icon = Blank(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int gx = (x - x0) / scale, gy = (y - y0) / scale;
      // Division truncates towards zero, so a pixel just left of x0 would also give gx = 0;
      // comparing x and y with the offsets keeps the first column and row from being widened.
      if (x >= x0 && y >= y0 && gx < glyph.width && gy < glyph.height) icon.At(x, y) = glyph.At(gx, gy);
    }
  return icon;
}

std::string SquareIconSvg(const Image& glyph) {
  const int size = std::max(glyph.width, glyph.height);
  // One unit of the viewBox is one glyph pixel, so only centring is needed here.
  const int x0 = (size - glyph.width) / 2, y0 = (size - glyph.height) / 2;
  const Rgb back = glyph.At(0, 0);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(size) + " " +
                    std::to_string(size) + "\" shape-rendering=\"crispEdges\">\n";
  svg += "<rect width=\"" + std::to_string(size) + "\" height=\"" + std::to_string(size) + "\" fill=\"" +
         Hex(back) + "\"/>\n";
  for (int y = 0; y < glyph.height; ++y)
    for (int x = 0; x < glyph.width;) {
      // The run begins at x itself and is therefore at least one pixel long, which keeps the loop
      // moving. Background runs are skipped, as the large rectangle already covers them.
      int end = x;
      while (end < glyph.width && glyph.At(end, y) == glyph.At(x, y)) ++end;
      if (glyph.At(x, y) != back)
        svg += "<rect x=\"" + std::to_string(x0 + x) + "\" y=\"" + std::to_string(y0 + y) + "\" width=\"" +
               std::to_string(end - x) + "\" height=\"1\" fill=\"" + Hex(glyph.At(x, y)) + "\"/>\n";
      x = end;
    }
  return svg + "</svg>\n";
}

}  // namespace tools
