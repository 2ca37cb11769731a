// Where the picture goes in the window: the largest 4:3 rectangle, centred,
// black around it; and which of its pixels a stretch of the picture fills
// when it is scaled nearest-neighbour.
#pragma once

#include "platform/machine/internals_only.h"

namespace pc::win {

struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ViewRect&) const = default;
};

// The largest 4:3 rectangle centred in a window of that size.
ViewRect PictureRect(int windowWidth, int windowHeight);

// The first pixel of `size` scaled pixels whose nearest source pixel, out of
// `sourceSize`, is `source` or a later one: the source pixels [a, b) fill the
// scaled pixels [ScaledEdge(a), ScaledEdge(b)).
int ScaledEdge(int source, int sourceSize, int size);

// The size the window opens at: 960 x 720, or the largest 4:3 size that fits
// a desktop of that size.
ViewRect OpeningSize(int desktopWidth, int desktopHeight);

}  // namespace pc::win
