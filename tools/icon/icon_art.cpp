// Drawing the icon as SVG.
#include "icon_art.h"

#include <algorithm>
#include <cstdio>

namespace tools {
namespace {

using pc::picture::Image;
using pc::picture::Rgb;

std::string Hex(Rgb c) {
  // Room for "#", six hex digits and the closing null, with channels up to 255.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

}  // namespace

std::string SquareIconSvg(const Image& glyph) {
  const int size = std::max(glyph.width, glyph.height);
  // Centres the glyph along its shorter side. An odd remainder goes right or below: 3 spare
  // columns leave 1 on the left and 2 on the right.
  const int x0 = (size - glyph.width) / 2, y0 = (size - glyph.height) / 2;
  const Rgb back = glyph.At(0, 0);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(size) + " " +
                    std::to_string(size) + "\" shape-rendering=\"crispEdges\">\n";
  svg += "<rect width=\"" + std::to_string(size) + "\" height=\"" + std::to_string(size) + "\" fill=\"" +
         Hex(back) + "\"/>\n";
  for (int y = 0; y < glyph.height; ++y)
    for (int x = 0; x < glyph.width;) {
      // The run starts at x itself, so end moves on by at least one and the loop finishes. Colours
      // A A B from x = 0 give end = 2, one rectangle of width 2.
      int end = x;
      while (end < glyph.width && glyph.At(end, y) == glyph.At(x, y)) ++end;
      // Runs in the background colour need no rectangle, as the full-size one beneath already
      // shows it.
      if (glyph.At(x, y) != back)
        svg += "<rect x=\"" + std::to_string(x0 + x) + "\" y=\"" + std::to_string(y0 + y) + "\" width=\"" +
               std::to_string(end - x) + "\" height=\"1\" fill=\"" + Hex(glyph.At(x, y)) + "\"/>\n";
      x = end;
    }
  return svg + "</svg>\n";
}

}  // namespace tools
