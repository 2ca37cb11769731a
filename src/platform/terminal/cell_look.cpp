// Attribute bytes to colour pairs and terminal attributes.
//
// Pairs are numbered foreground + colours * background, so the 16-colour
// palette needs 128 pairs and the 8-colour one 64, the counts terminals offer.
// Number 0, black on black, is the terminal's own pair and cannot be set; such
// a cell shows nothing but black, so it is drawn as a blank in light grey on
// black (in 8 colours dark grey on black is black in bold: shown dimmed).
#include "platform/terminal/cell_look.h"

namespace pc::term {
namespace {

// The PC's colour order (blue before red) in curses' order (red before blue).
constexpr int kCursesColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kLightGreyOnBlack = 7;

// The PC's 16 colours in curses' order.
constexpr uint32_t kPcColours[16] = {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA,
                                     0x00AAAA, 0xAAAAAA, 0x555555, 0xFF5555, 0x55FF55, 0xFFFF55,
                                     0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};

int ColoursIn(Palette palette) { return palette == Palette::kColours16 ? 16 : 8; }

CellLook ColourLook(uint8_t attr, Palette palette) {
  int n = ColoursIn(palette);
  int fg = attr & (n - 1);
  int bg = (attr >> 4) & 7;
  bool bright = palette == Palette::kColours8 && (attr & 0x08) != 0;
  CellLook look;
  look.pair = fg + n * bg;
  look.bold = bright;
  look.blink = (attr & 0x80) != 0;
  if (look.pair == 0) {
    look.pair = kLightGreyOnBlack;
    look.bold = false;
    look.dim = bright;
    look.hidden = !bright;
  }
  return look;
}

// A monochrome adapter knows no colours: 00h (and with intensity or blink) is
// invisible, 70h is reverse video, a foreground of 1 is underlined, bit 3 is
// the bright intensity and bit 7 blinks; everything else is light on black.
CellLook MonoLook(uint8_t attr) {
  CellLook look;
  uint8_t colours = attr & 0x77;
  look.hidden = colours == 0x00;
  look.reverse = colours == 0x70;
  look.underline = (attr & 0x07) == 0x01;
  look.bold = !look.hidden && (attr & 0x08) != 0;
  look.blink = !look.hidden && (attr & 0x80) != 0;
  return look;
}

}  // namespace

CellLook LookOf(uint8_t attr, Palette palette) {
  return palette == Palette::kMono ? MonoLook(attr) : ColourLook(attr, palette);
}

int PairCount(Palette palette) { return palette == Palette::kMono ? 0 : 8 * ColoursIn(palette); }

PairColours ColoursOfPair(int pair, Palette palette) {
  int n = ColoursIn(palette);
  int fg = pair % n;
  int bg = pair / n;
  return {kCursesColour[fg & 7] + (fg & 8), kCursesColour[bg & 7]};
}

uint32_t PcColourOf(int colour) { return kPcColours[colour & 15]; }

Palette PaletteFor(int colours, int pairs) {
  if (colours >= 16 && pairs >= PairCount(Palette::kColours16)) return Palette::kColours16;
  if (colours >= 8 && pairs >= PairCount(Palette::kColours8)) return Palette::kColours8;
  return Palette::kMono;
}

}  // namespace pc::term
