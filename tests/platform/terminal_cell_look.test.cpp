// How attribute bytes show on terminals with 16, 8 or no colours.
#include "platform/terminal/cell_look.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace {

using pc::term::CellLook;
using pc::term::ColoursOfPair;
using pc::term::LookOf;
using pc::term::PairCount;
using pc::term::Palette;
using pc::term::PaletteFor;
using pc::term::PcColourOf;

// curses numbers: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white.
constexpr int kCursesOfPc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

CellLook Look(int pair) {
  CellLook look;
  look.pair = pair;
  return look;
}

CellLook With(CellLook look, bool CellLook::*flag) {
  look.*flag = true;
  return look;
}

struct Case {
  uint8_t attr;
  Palette palette;
  CellLook look;
};

const Case kCases[] = {
    {0x1E, Palette::kColours16, Look(14 + 16 * 1)},                               // yellow on blue
    {0x8C, Palette::kColours16, With(Look(12), &CellLook::blink)},                // light red, blinking
    {0x00, Palette::kColours16, With(Look(7), &CellLook::hidden)},                // black on black
    {0x1E, Palette::kColours8, With(Look(6 + 8 * 1), &CellLook::bold)},           // bright as bold
    {0x08, Palette::kColours8, With(Look(7), &CellLook::dim)},                    // dark grey on black
    {0x00, Palette::kColours8, With(Look(7), &CellLook::hidden)},
    {0x07, Palette::kMono, Look(0)},
    {0x1E, Palette::kMono, With(Look(0), &CellLook::bold)},                       // colours are gone
    {0x0F, Palette::kMono, With(Look(0), &CellLook::bold)},
    {0x01, Palette::kMono, With(Look(0), &CellLook::underline)},
    {0x11, Palette::kMono, With(Look(0), &CellLook::underline)},
    {0x70, Palette::kMono, With(Look(0), &CellLook::reverse)},
    {0x87, Palette::kMono, With(Look(0), &CellLook::blink)},
    {0x00, Palette::kMono, With(Look(0), &CellLook::hidden)},
    {0x88, Palette::kMono, With(Look(0), &CellLook::hidden)},                     // no blink, no intensity
};

TEST(TerminalCellLook, ShowsTheAttributeAsTheTerminalCan) {
  for (const Case& c : kCases)
    EXPECT_EQ(LookOf(c.attr, c.palette), c.look) << "attribute " << int(c.attr) << " palette " << int(c.palette);
}

// Every visible attribute gets a pair that the palette sets up, in the colours
// of the attribute.
TEST(TerminalCellLook, EveryAttributeGetsAPairOfItsOwnColours) {
  for (Palette palette : {Palette::kColours16, Palette::kColours8}) {
    int fgMask = palette == Palette::kColours16 ? 15 : 7;
    for (int attr = 0; attr < 256; ++attr) {
      CellLook look = LookOf(static_cast<uint8_t>(attr), palette);
      ASSERT_GE(look.pair, 1) << attr;
      ASSERT_LT(look.pair, PairCount(palette)) << attr;
      if (look.hidden || look.dim) continue;
      pc::term::PairColours colours = ColoursOfPair(look.pair, palette);
      EXPECT_EQ(colours.fg, kCursesOfPc[attr & fgMask]) << attr;
      EXPECT_EQ(colours.bg, kCursesOfPc[(attr >> 4) & 7]) << attr;
      EXPECT_EQ(look.blink, (attr & 0x80) != 0) << attr;
    }
  }
}

TEST(TerminalCellLook, ThePaletteFollowsTheTerminalsColoursAndPairs) {
  EXPECT_EQ(PaletteFor(256, 65536), Palette::kColours16);
  EXPECT_EQ(PaletteFor(16, 128), Palette::kColours16);
  EXPECT_EQ(PaletteFor(16, 64), Palette::kColours8);
  EXPECT_EQ(PaletteFor(8, 64), Palette::kColours8);
  EXPECT_EQ(PaletteFor(8, 63), Palette::kMono);
  EXPECT_EQ(PaletteFor(0, 0), Palette::kMono);
}

// As red, green and blue the colours are the PC's own, by curses' numbers:
// its brown is no dark yellow.
TEST(TerminalCellLook, DirectColoursAreThePcs) {
  const std::pair<int, uint32_t> kColours[] = {{0, 0x000000}, {3, 0xAA5500}, {4, 0x0000AA}, {7, 0xAAAAAA},
                                               {8, 0x555555}, {11, 0xFFFF55}, {12, 0x5555FF}, {15, 0xFFFFFF}};
  for (auto [colour, rgb] : kColours) EXPECT_EQ(PcColourOf(colour), rgb) << "colour " << colour;
}

}  // namespace
