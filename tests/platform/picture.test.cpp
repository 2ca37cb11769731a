// The VGA picture: the modes' sizes, the PC palette, the blink phase, the
// monochrome look, and cells drawn one by one as the whole screen draws them.
// The glyphs themselves are checked against the font files by
// tests/e2e/picture_fonts.py.
#include "platform/picture/picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace {

using pc::Cell;
using pc::TextScreen;
using pc::picture::Image;
using pc::picture::Look;
using pc::picture::LookFor;
using pc::picture::Rgb;

constexpr uint8_t kFullBlock = 0xDB, kBlank = 0x20;

Rgb Hex(uint32_t rgb) { return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)}; }

std::string Show(const Rgb& c) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

// A one-cell picture at the top left of an image of the look's size.
Image Drawn(const Look& look, Cell cell, bool blinkOn = true) {
  Image image{pc::picture::kWidth, look.Height(), {}};
  image.pixels.assign(std::size_t(image.width) * image.height, Hex(0x123456));
  pc::picture::DrawCell(image, look, 1, 1, cell, blinkOn);
  return image;
}

TEST(Picture, EachModeHasTheVgaSize) {
  struct Case {
    int rows;
    bool mono;
    int cellHeight, height;
    const char* lastLine;  // below 43 rows of 8 the 350-line mode has six blank lines
  };
  const Case cases[] = {{25, false, 16, 400, "AAAAAA"},
                        {50, false, 8, 400, "AAAAAA"},
                        {43, false, 8, 350, "000000"},
                        {25, true, 16, 400, "AAAAAA"}};
  for (const Case& c : cases) {
    Look look = LookFor(c.rows, c.mono);
    EXPECT_EQ(look.cellHeight, c.cellHeight) << c.rows;
    EXPECT_EQ(look.mono, c.mono) << c.rows;
    TextScreen screen;
    screen.Reset(c.rows);
    screen.SetAttr(0x70);
    screen.ClrScr();
    Image image;
    pc::picture::DrawScreen(screen, look, true, image);
    EXPECT_EQ(image.width, 720);
    EXPECT_EQ(image.height, c.height) << c.rows;
    ASSERT_EQ(image.pixels.size(), std::size_t(720) * c.height);
    EXPECT_EQ(Show(image.At(0, c.rows * c.cellHeight - 1)), "AAAAAA") << c.rows;
    EXPECT_EQ(Show(image.At(719, c.height - 1)), c.lastLine) << c.rows;
  }
}

// Attribute -> the colour of a full block's dots and of a blank cell.
TEST(Picture, ColoursAreThePcPalette) {
  const uint32_t palette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  Look look = LookFor(50, false);
  for (int fore = 0; fore < 16; ++fore)
    EXPECT_EQ(Show(Drawn(look, {kFullBlock, uint8_t(fore)}).At(4, 4)), Show(Hex(palette[fore]))) << fore;
  // Bits 4-6 are the background; bit 7 blinks and never brightens it.
  for (int attr = 0; attr < 256; attr += 0x10)
    EXPECT_EQ(Show(Drawn(look, {kBlank, uint8_t(attr | 0x0F)}).At(4, 4)), Show(Hex(palette[(attr >> 4) & 7])))
        << attr;
}

TEST(Picture, BlinkPhaseIsSixteenFramesOfSeventyHertzOnAndSixteenOff) {
  // 16 frames of 70 Hz last 228.57 ms.
  const struct {
    uint64_t ms;
    bool on;
  } cases[] = {{0, true},    {228, true},   {229, false}, {457, false}, {458, true},
               {685, true},  {686, false},  {914, false}, {915, true},  {7000 * 16, true}};
  for (const auto& c : cases) EXPECT_EQ(pc::picture::BlinkOn(c.ms), c.on) << c.ms;

  // Off, a blinking cell shows only its background; a steady one is unmoved.
  Look look = LookFor(25, false);
  EXPECT_EQ(Show(Drawn(look, {kFullBlock, 0x9E}, false).At(4, 4)), "0000AA");
  EXPECT_EQ(Show(Drawn(look, {kFullBlock, 0x9E}, true).At(4, 4)), "FFFF55");
  EXPECT_EQ(Show(Drawn(look, {kFullBlock, 0x1E}, false).At(4, 4)), "FFFF55");

  TextScreen screen;
  screen.Reset(50);
  EXPECT_FALSE(pc::picture::AnyBlinking(screen));
  screen.Poke(80, 50, {'x', 0x8C});
  EXPECT_TRUE(pc::picture::AnyBlinking(screen));
}

// Attribute -> mode 7's dot, blank and last scan line colours, blink on and off.
TEST(Picture, MonoIsModeSevenWithItsUnderlineReverseAndHiddenCells) {
  struct Case {
    uint8_t attr;
    const char *dot, *blank, *underline, *dotBlinkOff;
  };
  const Case cases[] = {
      {0x07, "AAAAAA", "000000", "000000", "AAAAAA"},  // normal
      {0x0F, "FFFFFF", "000000", "000000", "FFFFFF"},  // bright
      {0x1E, "FFFFFF", "000000", "000000", "FFFFFF"},  // colours are gone
      {0x01, "AAAAAA", "000000", "AAAAAA", "AAAAAA"},  // underline
      {0x09, "FFFFFF", "000000", "FFFFFF", "FFFFFF"},  // bright underline
      {0x70, "000000", "AAAAAA", "AAAAAA", "000000"},  // reverse
      {0x00, "000000", "000000", "000000", "000000"},  // hidden
      {0x08, "000000", "000000", "000000", "000000"},
      {0x88, "000000", "000000", "000000", "000000"},
      {0x87, "AAAAAA", "000000", "000000", "000000"},  // blinking
      {0x81, "AAAAAA", "000000", "AAAAAA", "000000"},  // the underline blinks with it
      {0xF0, "000000", "AAAAAA", "AAAAAA", "AAAAAA"},  // reverse, blinking
  };
  Look look = LookFor(25, true);
  for (const Case& c : cases) {
    EXPECT_EQ(Show(Drawn(look, {kFullBlock, c.attr}).At(4, 4)), c.dot) << int(c.attr);
    EXPECT_EQ(Show(Drawn(look, {kBlank, c.attr}).At(4, 4)), c.blank) << int(c.attr);
    EXPECT_EQ(Show(Drawn(look, {kBlank, c.attr}).At(8, 15)), c.underline) << int(c.attr);
    EXPECT_EQ(Show(Drawn(look, {kFullBlock, c.attr}, false).At(4, 4)), c.dotBlinkOff) << int(c.attr);
  }
}

// The window repaints only changed cells: a cell drawn into an old picture
// gives the picture of the new screen, in every mode, also for the corner cells.
TEST(Picture, DrawCellPaintsWhatDrawScreenDraws) {
  for (const Look& look : {LookFor(25, false), LookFor(43, false), LookFor(50, false), LookFor(25, true)}) {
    TextScreen screen;
    screen.Reset(look.rows);
    for (int y = 1; y <= look.rows; ++y)
      for (int x = 1; x <= TextScreen::kColumns; ++x) screen.Poke(x, y, {uint8_t(x * 7 + y), uint8_t(x + y * 3)});
    Image image;
    pc::picture::DrawScreen(screen, look, true, image);
    const struct {
      int x, y;
      Cell cell;
    } changes[] = {{1, 1, {0xC4, 0x4E}}, {80, look.rows, {0xDB, 0x81}}, {40, 12, {'A', 0x70}}};
    for (const auto& change : changes) {
      screen.Poke(change.x, change.y, change.cell);
      pc::picture::DrawCell(image, look, change.x, change.y, change.cell, true);
    }
    Image whole;
    pc::picture::DrawScreen(screen, look, true, whole);
    EXPECT_TRUE(image.pixels == whole.pixels) << look.rows << (look.mono ? " mono" : "");
  }
}

TEST(Picture, DrawCellLeavesCellsOutsideThePictureAlone) {
  Look look = LookFor(25, false);
  Image image = Drawn(look, {kBlank, 0x00});
  Image before = image;
  for (auto [x, y] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}})
    pc::picture::DrawCell(image, look, x, y, {kFullBlock, 0x0F}, true);
  EXPECT_TRUE(image.pixels == before.pixels);
}

}  // namespace
