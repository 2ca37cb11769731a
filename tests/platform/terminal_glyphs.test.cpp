// The terminal shows every CP437 glyph in one cell: a glyph of two columns or
// none would shift the rest of its row.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

#include "platform/cp437.h"

namespace {

TEST(TerminalGlyphs, EveryGlyphIsOneColumnWide) {
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(cp437::Glyph(static_cast<uint8_t>(code)))), 1) << code;
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace
