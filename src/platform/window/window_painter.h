// Painting the game's screen into the window's own surface: the VGA picture
// of the cells that changed, scaled nearest-neighbour into the largest 4:3
// rectangle, and the rectangles of the window that are to be presented.
#pragma once

#include "platform/machine/internals_only.h"

#include <SDL_rect.h>
#include <SDL_surface.h>

#include <vector>

#include "platform/picture/shown_picture.h"
#include "platform/text_screen.h"
#include "platform/window/view_rect.h"

namespace pc::win {

class WindowPainter {
 public:
  // The next Paint draws the whole window (after a resize or an expose).
  void Invalidate() { picture_.Invalidate(); }

  // Draws what differs from the last Paint: the cells that changed, and the
  // blinking ones when the blink phase did. Returns the rectangles to present
  // (none when nothing changed).
  const std::vector<SDL_Rect>& Paint(const TextScreen& screen, bool mono, bool blinkOn, SDL_Surface& surface);
  // The cells the last Paint drew.
  int Painted() const { return picture_.Drawn(); }

 private:
  void PaintWhole(SDL_Surface& surface);
  // Scales the picture's pixels [x0, x1) x [y0, y1) into the surface.
  void Scale(int x0, int y0, int x1, int y1, SDL_Surface& surface);

  picture::ShownPicture picture_;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  ViewRect view_;
  std::vector<SDL_Rect> rects_;
};

}  // namespace pc::win
