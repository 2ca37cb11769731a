// platform/picture/    the VGA's text modes as pixels and the screen as text dumps.
//
// The VGA's text modes as pixels: the cells of a TextScreen, the mode and the
// blink phase in, an RGB image out. Pure: no window, no file. The window, the
// page, the tests and the README's pictures all draw through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/text_screen.h"

namespace pc::picture {

inline constexpr int kCellWidth = 9;  // 9-dot cells
inline constexpr int kWidth = TextScreen::kColumns * kCellWidth;  // 720

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// A text mode's look: 25 rows of 9x16 (720x400), 50 rows of 9x8 (720x400),
// 43 rows of 9x8 (720x350); mono = mode 7's monochrome look in 9x16 cells.
struct Look {
  int rows = 50;
  int cellHeight = 8;
  bool mono = false;
  // The mode's scan lines: its rows' own, but 350 for 43 rows of 8, where
  // the VGA's 350-line mode leaves six blank lines below the last row.
  int Height() const { return rows == 43 && cellHeight == 8 ? 350 : rows * cellHeight; }
};
Look LookFor(int rows, bool mono);

// Row by row, width * height pixels.
struct Image {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  Rgb& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const Rgb& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The VGA blink phase: on for 16 frames of 70 Hz, off for 16, from any fixed start.
bool BlinkOn(uint64_t ms);
// Whether a blinking cell (attribute bit 7) is on the screen.
bool AnyBlinking(const TextScreen& screen);
// The whole screen in the look; resizes the image to kWidth x look.Height().
void DrawScreen(const TextScreen& screen, const Look& look, bool blinkOn, Image& image);
// One cell, column 1..80 and row 1..look.rows, into an image that DrawScreen sized.
void DrawCell(Image& image, const Look& look, int column, int row, Cell cell, bool blinkOn);

}  // namespace pc::picture
