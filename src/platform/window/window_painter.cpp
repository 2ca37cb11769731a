// The changed cells, drawn by the picture and scaled into the surface.
#include "platform/window/window_painter.h"

#include <cstring>

namespace pc::win {
namespace {

constexpr uint8_t kBlinkBit = 0x80;

// Converts the picture's colours to the surface's pixels; the same colour
// comes again and again, so the last one is kept.
class PixelMap {
 public:
  explicit PixelMap(const SDL_PixelFormat* format) : format_(format) {}
  Uint32 operator()(const picture::Rgb& c) {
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
  painted_ = 0;
  picture::Look look = picture::LookFor(screen.Rows(), mono);
  if (look.rows != look_.rows || look.cellHeight != look_.cellHeight || look.mono != look_.mono ||
      surface.w != surfaceWidth_ || surface.h != surfaceHeight_)
    whole_ = true;
  look_ = look;
  blinkChanged_ = blinkOn != blinkOn_;
  blinkOn_ = blinkOn;
  SurfaceLock lock(surface);
  if (whole_) {
    PaintWhole(screen, surface);
  } else {
    PaintChanges(screen, surface);
  }
  return rects_;
}

void WindowPainter::PaintWhole(const TextScreen& screen, SDL_Surface& surface) {
  whole_ = false;
  surfaceWidth_ = surface.w;
  surfaceHeight_ = surface.h;
  view_ = PictureRect(surface.w, surface.h);
  picture::DrawScreen(screen, look_, blinkOn_, image_);
  shown_.assign(static_cast<std::size_t>(look_.rows) * TextScreen::kColumns, Cell{});
  for (int y = 1; y <= look_.rows; ++y)
    for (int x = 1; x <= TextScreen::kColumns; ++x)
      shown_[static_cast<std::size_t>((y - 1) * TextScreen::kColumns + x - 1)] = screen.At(x, y);
  SDL_FillRect(&surface, nullptr, SDL_MapRGB(surface.format, 0, 0, 0));
  Scale(0, 0, image_.width, image_.height, surface);
  rects_.assign(1, SDL_Rect{0, 0, surface.w, surface.h});
  painted_ = look_.rows * TextScreen::kColumns;
}

// Runs of changed cells in a row are drawn and presented as one rectangle.
void WindowPainter::PaintChanges(const TextScreen& screen, SDL_Surface& surface) {
  const int height = look_.cellHeight;
  for (int y = 1; y <= look_.rows; ++y) {
    int runStart = 0;
    for (int x = 1; x <= TextScreen::kColumns + 1; ++x) {
      bool changed = false;
      if (x <= TextScreen::kColumns) {
        Cell cell = screen.At(x, y);
        Cell& shown = shown_[static_cast<std::size_t>((y - 1) * TextScreen::kColumns + x - 1)];
        changed = cell != shown || (blinkChanged_ && (cell.attr & kBlinkBit) != 0);
        if (changed) {
          shown = cell;
          ++painted_;
          picture::DrawCell(image_, look_, x, y, cell, blinkOn_);
        }
      }
      if (changed && runStart == 0) runStart = x;
      if (!changed && runStart != 0) {
        Scale((runStart - 1) * picture::kCellWidth, (y - 1) * height, (x - 1) * picture::kCellWidth, y * height,
              surface);
        runStart = 0;
      }
    }
  }
}

void WindowPainter::Scale(int x0, int y0, int x1, int y1, SDL_Surface& surface) {
  if (view_.w <= 0 || view_.h <= 0) return;
  const int dx0 = ScaledEdge(x0, image_.width, view_.w), dx1 = ScaledEdge(x1, image_.width, view_.w);
  const int dy0 = ScaledEdge(y0, image_.height, view_.h), dy1 = ScaledEdge(y1, image_.height, view_.h);
  const int bytes = surface.format->BytesPerPixel;
  PixelMap map(surface.format);
  for (int dy = dy0; dy < dy1; ++dy) {
    const int sy = dy * image_.height / view_.h;
    auto* row = static_cast<Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(view_.y + dy) * surface.pitch;
    for (int dx = dx0; dx < dx1; ++dx) {
      Uint32 pixel = map(image_.At(dx * image_.width / view_.w, sy));
      std::memcpy(row + static_cast<std::ptrdiff_t>(view_.x + dx) * bytes, &pixel, static_cast<std::size_t>(bytes));
    }
  }
  rects_.push_back(SDL_Rect{view_.x + dx0, view_.y + dy0, dx1 - dx0, dy1 - dy0});
}

}  // namespace pc::win
