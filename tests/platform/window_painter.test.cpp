// The window's painting: the picture scaled nearest-neighbour into the
// largest 4:3 rectangle with black around it, then only the cells that
// changed (and the blinking ones when the phase does), presented as their
// rectangles. Into a surface of memory: no display needed.
#include "platform/window/window_painter.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

namespace {

using pc::Cell;
using pc::TextScreen;
using pc::win::PictureRect;
using pc::win::ViewRect;
using pc::win::WindowPainter;

// Lets unique_ptr release a surface through SDL, which allocated it, instead of with delete.
struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// The format has 32 bits a pixel, which PixelAt relies on when it reads the pixels as Uint32.
Surface NewSurface(int w, int h) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
}

pc::picture::Rgb PixelAt(const SDL_Surface& s, int x, int y) {
  // The pitch is the length of a row in bytes and may include padding, so the row offset comes
  // from it and not from the width.
  Uint32 v = static_cast<const Uint32*>(s.pixels)[y * (s.pitch / 4) + x];
  pc::picture::Rgb c;
  SDL_GetRGB(v, s.format, &c.r, &c.g, &c.b);
  return c;
}

// The surface shows `screen` as the window scales it: every pixel of the
// 4:3 rectangle is its nearest pixel of the picture, every other one black.
void ExpectShows(const SDL_Surface& s, const TextScreen& screen, bool mono, bool blinkOn) {
  // The picture is drawn anew and in full for each check, so a surface built up by partial paints
  // must equal one painted whole.
  pc::picture::Image image;
  pc::picture::DrawScreen(screen, pc::picture::LookFor(screen.Rows(), mono), blinkOn, image);
  ViewRect v = PictureRect(s.w, s.h);
  int wrong = 0;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      bool inside = x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h;
      pc::picture::Rgb want =
          inside ? image.At((x - v.x) * image.width / v.w, (y - v.y) * image.height / v.h) : pc::picture::Rgb{};
      // Every wrong pixel is counted but only the first three are reported, since a misplaced
      // picture would give a message for nearly every pixel.
      if (!(PixelAt(s, x, y) == want) && ++wrong <= 3) ADD_FAILURE() << "pixel " << x << "," << y;
    }
  EXPECT_EQ(wrong, 0);
}

TextScreen Settings(int rows) {
  TextScreen screen;
  screen.Reset(rows);
  screen.SetAttr(0x1E);
  screen.Window(3, 2, 40, rows - 1);
  screen.ClrScr();
  screen.Write("\xDA\xC4\xBF Jürgen \x01\x10\x11");
  // A cell in the last column and row, outside the window set above, makes an error at the far
  // edge of the scaling visible.
  screen.Poke(80, rows, Cell{0xDB, 0x4F});
  return screen;
}

TEST(WindowPainter, PictureRectIsTheLargestCentred43) {
  struct Case {
    int w, h;
    ViewRect rect;
  };
  // Sizes round down: 1000 by 500 gives a width of 500 * 4 / 3 = 666 and a left edge of (1000 -
  // 666) / 2 = 167. A surface of one pixel leaves a rectangle of height 0.
  const Case cases[] = {
      {960, 720, {0, 0, 960, 720}},     {1280, 1024, {0, 32, 1280, 960}}, {1000, 500, {167, 0, 666, 500}},
      {500, 700, {0, 162, 500, 375}},   {1920, 1080, {240, 0, 1440, 1080}}, {1, 1, {0, 0, 1, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(PictureRect(c.w, c.h), c.rect) << c.w << "x" << c.h;
  EXPECT_EQ(pc::win::OpeningSize(1920, 1080), (ViewRect{0, 0, 960, 720}));
  EXPECT_EQ(pc::win::OpeningSize(800, 600), (ViewRect{0, 0, 800, 600}));
  // The height limits here: 550 * 4 / 3 = 733.
  EXPECT_EQ(pc::win::OpeningSize(1024, 550), (ViewRect{0, 0, 733, 550}));
}

TEST(WindowPainter, TheWholePictureInEveryModeAndShape) {
  struct Case {
    int rows;
    bool mono;
    int w, h;
  };
  const Case cases[] = {{50, false, 960, 720}, {25, false, 960, 720}, {43, false, 1000, 500},
                        {25, true, 500, 700},  {50, false, 720, 400}, {50, false, 2000, 1500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows in " << c.w << "x" << c.h);
    Surface s = NewSurface(c.w, c.h);
    // A new painter for each case, so that its first paint has nothing to compare with and must
    // cover the surface, black borders included.
    WindowPainter painter;
    TextScreen screen = Settings(c.rows);
    const std::vector<SDL_Rect>& rects = painter.Paint(screen, c.mono, true, *s);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].w, c.w);
    EXPECT_EQ(rects[0].h, c.h);
    ExpectShows(*s, screen, c.mono, true);
  }
}

TEST(WindowPainter, OnlyChangedCellsArePaintedAndPresented) {
  Surface s = NewSurface(960, 720);
  WindowPainter painter;
  TextScreen screen = Settings(50);
  painter.Paint(screen, false, true, *s);
  EXPECT_TRUE(painter.Paint(screen, false, true, *s).empty()) << "nothing changed";

  // Two neighbouring cells and one far off: two rectangles, each exactly
  // the scaled extent of its cells (12 pixels a cell wide at 960, and 14 or
  // 15 a row high at 720 of 400).
  screen.Poke(10, 5, Cell{'A', 0x0C});
  screen.Poke(11, 5, Cell{'B', 0x0C});
  screen.Poke(80, 50, Cell{'C', 0x2E});
  const std::vector<SDL_Rect> rects = painter.Paint(screen, false, true, *s);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].x, 9 * 12);
  EXPECT_EQ(rects[0].w, 2 * 12);
  EXPECT_EQ(rects[0].y, (4 * 8 * 720 + 399) / 400);
  EXPECT_EQ(rects[0].y + rects[0].h, (5 * 8 * 720 + 399) / 400);
  EXPECT_EQ(rects[1].x + rects[1].w, 960);
  EXPECT_EQ(rects[1].y + rects[1].h, 720);
  ExpectShows(*s, screen, false, true);
}

TEST(WindowPainter, BlinkRepaintsOnlyTheBlinkingCells) {
  Surface s = NewSurface(960, 720);
  WindowPainter painter;
  TextScreen screen = Settings(25);
  // Bit 7 of the attribute makes this the only blinking cell, as the attributes in Settings leave
  // that bit clear.
  screen.Poke(40, 12, Cell{'*', 0x8E});
  painter.Paint(screen, false, true, *s);
  // The screen is the same as before and only the phase differs, so the one rectangle must come
  // from the blinking cell.
  const std::vector<SDL_Rect> rects = painter.Paint(screen, false, false, *s);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].x, 39 * 12);
  EXPECT_EQ(rects[0].w, 12);
  ExpectShows(*s, screen, false, false);
  EXPECT_TRUE(painter.Paint(screen, false, false, *s).empty()) << "the phase did not change again";
}

TEST(WindowPainter, ANewModeOrSizeIsPaintedWhole) {
  // One painter serves all the steps, so each whole repaint is caused by the change just made: the
  // rows, mono, the surface's size, and last the call of Invalidate.
  WindowPainter painter;
  Surface s = NewSurface(960, 720);
  TextScreen screen = Settings(50);
  painter.Paint(screen, false, true, *s);
  TextScreen text = Settings(25);
  EXPECT_EQ(painter.Paint(text, false, true, *s).size(), 1u);
  ExpectShows(*s, text, false, true);
  EXPECT_EQ(painter.Paint(text, true, true, *s).size(), 1u) << "MONO";
  ExpectShows(*s, text, true, true);
  Surface wider = NewSurface(1100, 600);
  EXPECT_EQ(painter.Paint(text, true, true, *wider).size(), 1u);
  ExpectShows(*wider, text, true, true);
  // Screen, mode and size stay as they were, so without this call the next paint would return no
  // rectangles.
  painter.Invalidate();
  EXPECT_EQ(painter.Paint(text, true, true, *wider).size(), 1u) << "after an expose";
}

}  // namespace
