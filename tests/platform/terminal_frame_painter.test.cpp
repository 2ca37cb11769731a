// The frames the painter writes, fed into a small model of a terminal that
// understands the sequences of the terminfo entries used here: after every
// frame of a random sequence (sparse changes, dense ones, repaints after a
// lost screen), every cell of the model terminal shows the glyph and look of
// its cell in the screen model, and the margin shows the margin's colours;
// the terminal never scrolled, also where it wraps as soon as its last column
// is written (ansi), and an 8-bit terminal never got a byte from 80h to 9Fh.
#include "platform/terminal/frame_painter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal/eight_bit_glyphs.h"
#include "platform/terminal/terminal_capabilities.h"

#include <curses.h>
#include <term.h>

namespace {

using pc::Cell;
using pc::TextScreen;
using pc::term::CapabilitiesOfTerminal;
using pc::term::CellLook;
using pc::term::ColoursOfPair;
using pc::term::EightBitGlyphs;
using pc::term::PcColourOf;
using pc::term::TerminalTraits;
using pc::term::FramePainter;
using pc::term::LookOf;
using pc::term::Palette;

// A colour set as red, green and blue.
constexpr int kDirect = 1 << 24;
// A glyph of an 8-bit terminal: its byte, and this bit in the line drawing.
constexpr char32_t kLineDrawn = 0x100;

// One cell as the model terminal shows it. A colour of -1 is the terminal's own default, 0 to 15
// are palette numbers, and a direct colour carries kDirect above its 24 bits, so the three kinds
// cannot be equal by accident. The defaulted comparison covers every field.
struct Shown {
  char32_t glyph = U' ';
  int fg = -1, bg = -1;
  bool bold = false, dim = false, underline = false, reverse = false, blink = false;
  bool operator==(const Shown&) const = default;
};

struct Traits {
  bool bce;       // a clear fills in the current pen, else in the terminal's own colours
  bool lateWrap;  // writing the last column wraps only at the next glyph
  bool utf8;      // else one byte per cell
};

// An ANSI terminal with automatic margins.
class ModelTerminal {
 public:
  // The screen starts blank in the default colours with the cursor at the top left.
  ModelTerminal(int width, int height, Traits traits)
      : width_(width), height_(height), traits_(traits), cells_(static_cast<size_t>(width * height)) {}

  // Cursor, pen and modes last from one call to the next, so a frame goes on where the previous
  // one ended. A sequence or a UTF-8 glyph must be complete within one call, because the position
  // in the bytes is local.
  void Feed(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
      unsigned char c = static_cast<unsigned char>(bytes[i]);
      if (c == 0x1b) {
        // Escape gets the index after the ESC byte and returns the index of the first byte after
        // the sequence.
        i = Escape(bytes, i + 1);
      } else if (c == '\r') {
        col_ = 0, pending_ = false, ++i;
      } else if (c == '\b') {
        col_ = std::max(0, col_ - 1), pending_ = false, ++i;
      } else if (c == '\n') {
        // The row is also held at the bottom, so that the frame can be fed on after the failure is
        // noted.
        EXPECT_LT(row_, height_ - 1) << "a line feed at the bottom scrolls";
        row_ = std::min(height_ - 1, row_ + 1), pending_ = false, ++i;
      } else if (c == 0x0e || c == 0x0f) {
        lineDrawing_ = c == 0x0e, ++i;
      } else if (c < 0x20 || (c >= 0x80 && c < 0xa0 && !traits_.utf8)) {
        // Bytes 80h to 9Fh are control codes on an 8-bit terminal, but ordinary continuation bytes
        // in UTF-8, so only the former is a failure.
        ADD_FAILURE() << "control byte " << int{c};
        ++i;
      } else if (traits_.utf8) {
        // There is no step of i here: DecodeUtf8 itself moves i past the glyph.
        Glyph(cp437::DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), i));
      } else {
        // With line drawing on, the byte 71h is stored as 171h, so it differs from a plain 'q'.
        Glyph(c | (lineDrawing_ ? kLineDrawn : 0)), ++i;
      }
    }
  }

  const Shown& At(int row, int col) const { return cells_[static_cast<size_t>(row * width_ + col)]; }
  bool Scrolled() const { return scrolled_; }
  const Shown& Pen() const { return pen_; }

 private:
  void Wrap() {
    pending_ = false;
    col_ = 0;
    // The cells are not moved up: the flag alone is enough to fail the test.
    if (++row_ == height_) {
      scrolled_ = true;
      row_ = height_ - 1;
    }
  }

  // A wrap that is due comes first, since it decides the row and column in which the glyph lands;
  // in insert mode the rest of the row then moves right before the cell is written.
  void Glyph(char32_t g) {
    if (pending_) Wrap();
    Shown s = pen_;
    s.glyph = g;
    if (insert_) Insert(1);
    cells_[static_cast<size_t>(row_ * width_ + col_)] = s;
    // With automatic margins off, the cursor stays in the last column and no wrap becomes due, so
    // the bottom right cell can be written without a scroll.
    if (col_ == width_ - 1 && autoMargins_)
      pending_ = true;
    else if (col_ < width_ - 1)
      ++col_;
    if (pending_ && !traits_.lateWrap) Wrap();  // wraps at once
  }

  void Insert(int n) {
    Shown* line = &cells_[static_cast<size_t>(row_ * width_)];
    // Running from the right reads each cell before it is overwritten. At width 80, column 78 and
    // n = 1, cell 79 takes cell 78, and cell 78 becomes a blank on the pen's background.
    for (int x = width_ - 1; x >= col_; --x) line[x] = x - n >= col_ ? line[x - n] : Shown{U' ', -1, pen_.bg};
  }

  size_t Escape(const std::string& b, size_t i) {
    if (i + 1 < b.size() && b[i] == '(') {
      lineDrawing_ = b[i + 1] == '0';
      return i + 2;
    }
    if (i < b.size() && b[i] == ')') return i + 2;
    if (i < b.size() && b[i] == 'M') {  // reverse index: up a row
      EXPECT_GT(row_, 0) << "a reverse index at the top scrolls";
      row_ = std::max(0, row_ - 1), pending_ = false;
      return i + 1;
    }
    if (i >= b.size() || b[i] != '[') {
      ADD_FAILURE() << "unknown escape";
      return i + 1;
    }
    ++i;
    bool priv = i < b.size() && b[i] == '?';
    if (priv) ++i;
    std::vector<int> p;
    std::string number;
    bool any = false;
    while (i < b.size() && (std::isdigit(static_cast<unsigned char>(b[i])) || b[i] == ';')) {
      if (b[i] == ';') {
        // An empty parameter counts as 0, so ";5" gives 0 and 5.
        p.push_back(number.empty() ? 0 : std::stoi(number));
        number.clear();
      } else {
        number += b[i];
      }
      any = true;
      ++i;
    }
    // The last number has no semicolon after it and is stored here; a sequence without parameters
    // leaves p empty.
    if (any) p.push_back(number.empty() ? 0 : std::stoi(number));
    char f = b[i];
    // A parameter that is absent or 0 takes the default d, so a cursor move without a number goes
    // one step.
    auto arg = [&](size_t k, int d) { return k < p.size() && p[k] != 0 ? p[k] : d; };
    // Every sequence that gets this far cancels a wrap that is due, a colour change included.
    pending_ = false;
    if (priv) {
      // Only private mode 7, the automatic margins, has an effect; other private modes are passed
      // over without a failure.
      if ((f == 'h' || f == 'l') && arg(0, 0) == 7) autoMargins_ = f == 'h';
      return i + 1;
    }
    switch (f) {
      // Positions are sent counted from 1 and kept from 0: "5;10H" goes to row 4, column 9, and a
      // bare H to the top left.
      case 'H': row_ = arg(0, 1) - 1, col_ = arg(1, 1) - 1; break;
      case 'G': col_ = arg(0, 1) - 1; break;
      case 'd': row_ = arg(0, 1) - 1; break;
      case 'C': col_ += arg(0, 1); break;
      case 'D': col_ -= arg(0, 1); break;
      case 'A': row_ -= arg(0, 1); break;
      case 'B': row_ += arg(0, 1); break;
      // The whole screen is cleared, whatever the parameter or the cursor position.
      case 'J': Erase(); break;
      case '@': Insert(arg(0, 1)); break;
      case 'h': case 'l': EXPECT_EQ(arg(0, 0), 4); insert_ = f == 'h'; break;
      case 'm': Sgr(p); break;
      default: ADD_FAILURE() << "unknown sequence ending in " << f;
    }
    // Relative moves are not clamped, so a move that leaves the screen is reported here, at the
    // sequence that made it.
    EXPECT_TRUE(row_ >= 0 && row_ < height_ && col_ >= 0 && col_ < width_) << "cursor off the screen";
    return i + 1;
  }

  // With bce a cleared cell takes both colours of the pen but none of its attributes. Without it
  // the cell gets the defaults, so a coloured margin has to be written out as blanks.
  void Erase() {
    Shown blank;
    if (traits_.bce) blank.fg = pen_.fg, blank.bg = pen_.bg;
    for (Shown& s : cells_) s = blank;
  }

  void Sgr(std::vector<int> p) {
    // A sequence without parameters means a reset, the same as 0.
    if (p.empty()) p.push_back(0);
    for (size_t k = 0; k < p.size(); ++k) {
      int v = p[k];
      if (v == 0) pen_ = Shown{}, lineDrawing_ = false;
      else if (v == 1) pen_.bold = true;
      else if (v == 2) pen_.dim = true;
      else if (v == 4) pen_.underline = true;
      else if (v == 5) pen_.blink = true;
      else if (v == 7) pen_.reverse = true;
      else if (v == 10 || v == 11) lineDrawing_ = v == 11;  // ansi's fonts
      else if (v >= 30 && v <= 37) pen_.fg = v - 30;
      else if (v >= 40 && v <= 47) pen_.bg = v - 40;
      else if (v >= 90 && v <= 97) pen_.fg = v - 90 + 8;
      else if (v >= 100 && v <= 107) pen_.bg = v - 100 + 8;
      else if (v == 39) pen_.fg = -1;
      else if (v == 49) pen_.bg = -1;
      else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
        (v == 38 ? pen_.fg : pen_.bg) = p[k + 2];
        // The loop's own step passes the 38 or 48; these two pass the 5 and the colour number,
        // which would otherwise be read as attributes.
        k += 2;
      } else if ((v == 38 || v == 48) && k + 4 < p.size() && p[k + 1] == 2) {
        (v == 38 ? pen_.fg : pen_.bg) = kDirect | p[k + 2] << 16 | p[k + 3] << 8 | p[k + 4];
        // Passes the 2 and the three colour parts: 38;2;170;0;0 is stored as 1AA0000h and uses
        // five entries.
        k += 4;
      } else ADD_FAILURE() << "unknown attribute " << v;
    }
  }

  int width_, height_;
  Traits traits_;
  std::vector<Shown> cells_;
  Shown pen_;
  int row_ = 0, col_ = 0;
  // Three ways of switching share lineDrawing_: the shift bytes 0Eh and 0Fh, the character set
  // escape and the fonts 10 and 11.
  bool pending_ = false, autoMargins_ = true, scrolled_ = false, insert_ = false, lineDrawing_ = false;
};

// The terminal is width by height; rows is the height of the screen model, and what is left over
// becomes the margin.
struct Case {
  const char* term;
  Palette palette;
  int width, height, rows;
  TerminalTraits traits;
};

// What the terminal shows for a cell of the screen model.
class Expectation {
 public:
  // The capabilities come from the terminfo entry in use, so setupterm must have succeeded before.
  // eightBit_ reads caps_ and therefore has to stay declared after it.
  explicit Expectation(const Case& c)
      : c_(c), caps_(CapabilitiesOfTerminal()), eightBit_(caps_.smacs.empty() ? "" : caps_.acsc) {}

  // An attribute shows where the terminal has it and does not lose it with
  // colours (ncv).
  Shown Of(Cell cell) const {
    CellLook look = LookOf(cell.attr, c_.palette);
    Shown s = Colours(look.pair);
    // A hidden cell is expected as a blank that keeps its colours.
    s.glyph = Glyph(look.hidden ? U' ' : cp437::Glyph(cell.ch));
    // The mask counts only for cells with a colour pair. With ncv 3, bit 2 is set and a coloured
    // cell loses its underline, while bold (32) still shows.
    int lost = look.pair != 0 ? caps_.noColourVideo : 0;
    auto shows = [lost](bool on, const std::string& cap, int ncvBit) { return on && !cap.empty() && !(lost & ncvBit); };
    s.bold = shows(look.bold, caps_.bold, 32), s.dim = shows(look.dim, caps_.dim, 16);
    s.underline = shows(look.underline, caps_.smul, 2), s.reverse = shows(look.reverse, caps_.rev, 4);
    s.blink = shows(look.blink, caps_.blink, 8);
    return s;
  }

  Shown Colours(int pair) const {
    Shown s;
    if (pair == 0) return s;
    s.fg = Colour(ColoursOfPair(pair, c_.palette).fg);
    s.bg = Colour(ColoursOfPair(pair, c_.palette).bg);
    return s;
  }

 private:
  int Colour(int n) const { return c_.traits.directColour ? kDirect | static_cast<int>(PcColourOf(n)) : n; }

  // Gives the same coding as the model terminal stores, line drawing bit included, so that the two
  // compare directly.
  char32_t Glyph(char32_t g) const {
    if (c_.traits.utf8) return g;
    pc::term::EightBitGlyph b = eightBit_.Of(g);
    return static_cast<unsigned char>(b.byte) | (b.lineDrawing ? kLineDrawn : 0);
  }

  Case c_;
  pc::term::TerminalCapabilities caps_;
  EightBitGlyphs eightBit_;
};

class FramePainterTest : public testing::TestWithParam<Case> {};

TEST_P(FramePainterTest, RandomFramesShowEveryCellAsTheModelSaysIt) {
  const Case c = GetParam();
  int error = 0;
  ASSERT_EQ(setupterm(c.term, 1, &error), OK) << c.term;
  FramePainter painter(CapabilitiesOfTerminal(), c.traits);
  // tigetflag gives 0 or -1 for a flag the entry lacks, hence the test for more than 0.
  ModelTerminal terminal(c.width, c.height, {tigetflag("bce") > 0, tigetflag("xenl") > 0, c.traits.utf8});
  const Expectation expect(c);
  const int marginPair = c.palette == Palette::kMono ? 0 : LookOf(0x00, c.palette).pair;
  Shown margin = expect.Colours(marginPair);
  // An odd remainder goes to the right or the bottom: 83 columns leave 1 on the left and 2 on the
  // right.
  const int top = (c.height - c.rows) / 2, left = (c.width - TextScreen::kColumns) / 2;

  // The seed depends only on the case's size, so a failure comes back at the same frame in the
  // next run.
  std::mt19937 rng(static_cast<unsigned>(c.width * 131 + c.rows));
  // Few attributes and glyphs, as a worm field has them, so that runs and
  // pens repeat; now and then any byte at all.
  const uint8_t attrs[] = {0x00, 0x07, 0x08, 0x0e, 0x1f, 0x4e, 0x70, 0x8c, 0x01, 0x09, 0x77};
  const uint8_t glyphs[] = {' ', 0x01, 0x02, 0xdb, 0xb0, 0xcd, 'A', '7', 0x00, 0xff};
  TextScreen model;
  model.Reset(c.rows);
  painter.Repaint(c.width, c.height, marginPair);
  for (int frame = 0; frame < 300; ++frame) {
    // Frames 7, 57, 107 and so on change up to thousands of cells, the others have 0 to 11 changes
    // before their runs.
    int changes = frame % 50 == 7 ? 2000 : static_cast<int>(rng() % 12);
    for (int k = 0; k < changes; ++k) {
      int x = 1 + static_cast<int>(rng() % TextScreen::kColumns), y = 1 + static_cast<int>(rng() % c.rows);
      Cell cell{glyphs[rng() % std::size(glyphs)], attrs[rng() % std::size(attrs)]};
      if (rng() % 16 == 0) cell = Cell{static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
      model.Poke(x, y, cell);
      // A run along a row, as a worm's body or a drawn line.
      for (int run = static_cast<int>(rng() % 4); run > 0 && x < TextScreen::kColumns; --run)
        model.Poke(++x, y, cell);
    }
    // The model terminal keeps its old contents here, so the repaint must cover whatever stood
    // there.
    if (frame % 97 == 50) painter.Repaint(c.width, c.height, marginPair);  // the screen was lost
    painter.Paint(model, c.palette);
    terminal.Feed(painter.Bytes());
    // Without this the next frame would feed the old bytes a second time.
    painter.Bytes().clear();
    for (int row = 0; row < c.height; ++row) {
      for (int col = 0; col < c.width; ++col) {
        // Undoes the centring, back to the screen model's positions from 1: in 100 by 30 with 25
        // rows, row 2 and column 10 are cell (1, 1).
        int y = row - top + 1, x = col - left + 1;
        bool inside = y >= 1 && y <= c.rows && x >= 1 && x <= TextScreen::kColumns;
        Shown want = inside ? expect.Of(model.At(x, y)) : margin;
        ASSERT_EQ(terminal.At(row, col), want) << c.term << " frame " << frame << " row " << row << " col " << col;
      }
    }
    ASSERT_FALSE(terminal.Scrolled()) << "frame " << frame;
  }
  painter.HandOver();
  terminal.Feed(painter.Bytes());
  EXPECT_EQ(terminal.Pen(), Shown{}) << "the terminal was left in the game's colours";
}

constexpr TerminalTraits kUtf8{}, kEightBit{false}, kDirectColour{true, true};

// The sizes without a margin put a cell of the model in the terminal's bottom right corner, where
// a careless write would scroll; the others leave a margin on one or more sides.
INSTANTIATE_TEST_SUITE_P(Terminals, FramePainterTest,
                         testing::Values(Case{"xterm-256color", Palette::kColours16, 80, 50, 50, kUtf8},
                                         Case{"xterm-256color", Palette::kColours16, 100, 30, 25, kUtf8},
                                         Case{"xterm-256color", Palette::kMono, 80, 43, 43, kUtf8},
                                         Case{"screen", Palette::kColours8, 83, 52, 50, kUtf8},
                                         Case{"screen", Palette::kColours8, 80, 25, 25, kUtf8},
                                         Case{"xterm", Palette::kColours8, 81, 44, 43, kUtf8},
                                         Case{"xterm-256color", Palette::kColours16, 80, 50, 50, kDirectColour},
                                         Case{"xterm-256color", Palette::kColours16, 80, 25, 25, kEightBit},
                                         Case{"linux", Palette::kColours8, 82, 26, 25, kEightBit},
                                         Case{"ansi", Palette::kColours8, 80, 25, 25, kUtf8},
                                         Case{"ansi", Palette::kColours8, 81, 50, 50, kEightBit},
                                         Case{"ansi", Palette::kMono, 80, 43, 43, kEightBit}));

}  // namespace
