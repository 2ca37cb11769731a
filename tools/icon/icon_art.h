// The game's icon as a scalable picture, from the head the picture code draws
// (platform/picture/icon.h).
#pragma once

#include <string>

#include "platform/picture/icon.h"

namespace tools {

// The icon as a scalable SVG: a black square with one rectangle per run of
// ink in a row of `glyph` (HeadGlyph()).
std::string SquareIconSvg(const pc::picture::Image& glyph);

}  // namespace tools
