// The 4:3 geometry of the window.
#include "platform/window/view_rect.h"

#include <algorithm>

namespace pc::win {

ViewRect PictureRect(int windowWidth, int windowHeight) {
  // Wider than 4:3: the height fills the window, else the width.
  const bool wide = windowWidth * 3 >= windowHeight * 4;
  const int w = wide ? windowHeight * 4 / 3 : windowWidth;
  const int h = wide ? windowHeight : windowWidth * 3 / 4;
  return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

// A scaled pixel d shows source pixel floor(d * sourceSize / size), so it
// shows `source` or later exactly when d >= source * size / sourceSize.
int ScaledEdge(int source, int sourceSize, int size) {
  return (source * size + sourceSize - 1) / sourceSize;
}

ViewRect OpeningSize(int desktopWidth, int desktopHeight) {
  ViewRect fit = PictureRect(std::min(desktopWidth, 960), std::min(desktopHeight, 720));
  return {0, 0, fit.w, fit.h};
}

}  // namespace pc::win
