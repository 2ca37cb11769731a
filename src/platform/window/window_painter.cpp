// The changed cells, drawn by the picture and scaled into the surface.
#include "platform/window/window_painter.h"

#include <cstring>

namespace pc::win {
namespace {

// Converts the picture's colours to the surface's pixels; the same colour
// comes again and again, so the last one is kept.
class PixelMap {
 public:
  explicit PixelMap(const SDL_PixelFormat* format) : format_(format) {}
  Uint32 operator()(const picture::Rgb& c) {
    // Until known_ is set, value_ holds no converted colour, so the first call must convert even
    // if its colour happens to equal last_.
    if (!(c == last_) || !known_) {
      last_ = c;
      value_ = SDL_MapRGB(format_, c.r, c.g, c.b);
      known_ = true;
    }
    return value_;
  }

 private:
  const SDL_PixelFormat* format_;
  picture::Rgb last_;
  Uint32 value_ = 0;
  bool known_ = false;
};

// Keeps the surface locked for a scope, so that both returns of Paint unlock it; surfaces that
// need no lock are left alone.
class SurfaceLock {
 public:
  explicit SurfaceLock(SDL_Surface& s) : s_(s) {
    if (SDL_MUSTLOCK(&s_)) SDL_LockSurface(&s_);
  }
  ~SurfaceLock() {
    if (SDL_MUSTLOCK(&s_)) SDL_UnlockSurface(&s_);
  }
  SurfaceLock(const SurfaceLock&) = delete;
  SurfaceLock& operator=(const SurfaceLock&) = delete;

 private:
  SDL_Surface& s_;
};

}  // namespace

const std::vector<SDL_Rect>& WindowPainter::Paint(const TextScreen& screen, bool mono, bool blinkOn,
                                                  SDL_Surface& surface) {
  rects_.clear();
  // A surface of another size holds none of the earlier picture, and view_ no longer fits it;
  // invalidating leads to PaintWhole, which renews both.
  if (surface.w != surfaceWidth_ || surface.h != surfaceHeight_) picture_.Invalidate();
  SurfaceLock lock(surface);
  if (picture_.Update(screen, mono, blinkOn)) {
    PaintWhole(surface);
    return rects_;
  }
  const int height = picture_.CurrentLook().cellHeight;
  // Runs count cells from 1 and include their last one: cells 3 to 5 of row 2 become x from 2 to 5
  // cell widths and y from 1 to 2 cell heights, ends excluded.
  for (const picture::CellRun& run : picture_.Runs())
    Scale((run.first - 1) * picture::kCellWidth, (run.row - 1) * height, run.last * picture::kCellWidth,
          run.row * height, surface);
  return rects_;
}

void WindowPainter::PaintWhole(SDL_Surface& surface) {
  surfaceWidth_ = surface.w;
  surfaceHeight_ = surface.h;
  view_ = PictureRect(surface.w, surface.h);
  SDL_FillRect(&surface, nullptr, SDL_MapRGB(surface.format, 0, 0, 0));
  Scale(0, 0, picture_.Pixels().width, picture_.Pixels().height, surface);
  // Replaces the rectangle that Scale added, so that the black borders are presented too.
  rects_.assign(1, SDL_Rect{0, 0, surface.w, surface.h});
}

void WindowPainter::Scale(int x0, int y0, int x1, int y1, SDL_Surface& surface) {
  if (view_.w <= 0 || view_.h <= 0) return;
  const picture::Image& image = picture_.Pixels();
  // Rounding edges up matches the rounding down in the loops. With 640 source pixels on 960,
  // source 8 to 16 gives 12 to 24: pixel 12 reads source 8 and pixel 23 reads 15, so neighbouring
  // runs neither overlap nor leave gaps.
  const int dx0 = ScaledEdge(x0, image.width, view_.w), dx1 = ScaledEdge(x1, image.width, view_.w);
  const int dy0 = ScaledEdge(y0, image.height, view_.h), dy1 = ScaledEdge(y1, image.height, view_.h);
  const int bytes = surface.format->BytesPerPixel;
  PixelMap map(surface.format);
  for (int dy = dy0; dy < dy1; ++dy) {
    const int sy = dy * image.height / view_.h;
    auto* row = static_cast<Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(view_.y + dy) * surface.pitch;
    for (int dx = dx0; dx < dx1; ++dx) {
      Uint32 pixel = map(image.At(dx * image.width / view_.w, sy));
      std::memcpy(row + static_cast<std::ptrdiff_t>(view_.x + dx) * bytes, &pixel, static_cast<std::size_t>(bytes));
    }
  }
  rects_.push_back(SDL_Rect{view_.x + dx0, view_.y + dy0, dx1 - dx0, dy1 - dy0});
}

}  // namespace pc::win
