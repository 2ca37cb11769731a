// The game's icon: a worm's head, ☺ in worm 1's yellow on the black screen,
// as the VGA font and palette of the picture code draw it. The menu entry's
// icons (zirbelot-icon) and the window's own are drawn from it.
#pragma once

#include "platform/picture/picture.h"

namespace pc::picture {

// The head's glyph cut to its ink, one pixel of black around it.
Image HeadGlyph();

// A square icon of size x size pixels: the glyph scaled by the largest whole
// factor at which its ink fits, nearest-neighbour, and centred on black.
Image SquareIcon(const Image& glyph, int size);

}  // namespace pc::picture
