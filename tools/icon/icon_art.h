// The game's icon: a worm's head, ☺ in worm 1's yellow on the black screen,
// as the VGA font and palette of the picture code draw it.
#pragma once

#include <string>

#include "platform/picture/picture.h"

namespace tools {

// The head's glyph cut to its ink, one pixel of black around it.
pc::picture::Image HeadGlyph();

// A square icon of size x size pixels: the glyph scaled by the largest whole
// factor at which its ink fits, nearest-neighbour, and centred on black.
pc::picture::Image SquareIcon(const pc::picture::Image& glyph, int size);

// The same as a scalable SVG: a black square with one rectangle per run of
// ink in a row.
std::string SquareIconSvg(const pc::picture::Image& glyph);

}  // namespace tools
