// The screen model: writing, wrapping, scrolling, the window and the attributes.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/text_screen.h"

namespace {

TEST(TextScreen, WritingWrapsAtTheWindowEdgeAndScrollsAtItsBottom) {
  pc::TextScreen s;
  s.Reset(25);
  s.Window(10, 5, 12, 6);
  s.Write("abcdef");  // fills the 3 x 2 window exactly
  EXPECT_EQ(s.At(10, 5).ch, 'd');  // the last cell scrolled the window up
  EXPECT_EQ(s.At(12, 5).ch, 'f');
  EXPECT_EQ(s.At(10, 6).ch, ' ');
  EXPECT_EQ(s.WhereX(), 10);
  EXPECT_EQ(s.WhereY(), 6);
  EXPECT_EQ(s.At(9, 5).ch, ' ');  // nothing outside the window moved
}

TEST(TextScreen, AWriteIntoTheLastCellOfTheScreenScrollsIt) {
  pc::TextScreen s;
  s.Reset(25);
  s.GotoXY(1, 25);
  s.Put('x');
  s.GotoXY(80, 25);
  s.Put('y');
  EXPECT_EQ(s.At(1, 24).ch, 'x');
  EXPECT_EQ(s.At(80, 24).ch, 'y');
  EXPECT_EQ(s.At(80, 25).ch, ' ');
}

TEST(TextScreen, ColoursAndBlinkSetTheirBitsOfTheAttribute) {
  pc::TextScreen s;
  s.Reset(25);
  s.SetAttr(0);
  s.TextBackground(3);
  s.TextColor(14 + 128);
  EXPECT_EQ(s.Attr(), 0xBE);
  s.TextColor(7);
  EXPECT_EQ(s.Attr(), 0x37);
  s.TextBackground(8);  // backgrounds are 0..7
  EXPECT_EQ(s.Attr(), 0x07);
}

TEST(TextScreen, ClearingFillsOnlyTheWindowAndPositionsOutsideItAreIgnored) {
  pc::TextScreen s;
  s.Reset(50);
  s.SetAttr(0x1F);
  s.Window(80, 50, 80, 50);
  s.ClrScr();
  EXPECT_EQ(s.At(80, 50).attr, 0x1F);
  EXPECT_EQ(s.At(79, 50).attr, 0x07);
  s.GotoXY(1, 1);  // outside the one-cell window
  EXPECT_EQ(s.WhereX(), 80);
  EXPECT_EQ(s.WhereY(), 50);
}

TEST(Cp437, EveryCodeHasItsOwnGlyphAndTextLiteralsConvert) {
  EXPECT_EQ(cp437::ToUtf8("\x01\x0E\x7F\xB0\xE1\xFE"), "☺♫⌂░ß■");
  EXPECT_EQ("Plätze ☺ ►◄ ß ▼"_cp, "Pl\x84tze \x01 \x10\x11 \xE1 \x1F");
  for (int c = 1; c < 255; ++c) EXPECT_EQ(cp437::FromUnicode(cp437::Glyph(c)), c == 0x20 ? 0x20 : c) << c;
}

}  // namespace
