// Builds the bytes of a frame for a terminal from its terminfo capabilities:
// the shortest cursor motion to each cell that is written, an attribute change
// only where the pen differs from the one the terminal has, and the glyphs as
// UTF-8 or, for a terminal that takes one byte per cell, in its own line
// drawing and plain stand-ins. It keeps what the terminal's cursor and pen are after the bytes built
// so far; the caller sends the bytes in one write and says when the terminal
// may have changed behind its back.
#pragma once

#include "platform/machine/internals_only.h"

#include <array>
#include <string>

#include "platform/terminal/cell_look.h"
#include "platform/terminal/cursor_motions.h"
#include "platform/terminal/eight_bit_glyphs.h"
#include "platform/terminal/terminal_capabilities.h"

namespace pc::term {

// The colours and attributes the terminal draws with. A colour of -1 is the
// terminal's own, -2 one not known.
struct Pen {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool dim = false;
  bool underline = false;
  bool reverse = false;
  bool blink = false;
  bool operator==(const Pen&) const = default;
};

// What the terminal is beyond its terminfo entry.
struct TerminalTraits {
  bool utf8 = true;                  // it takes UTF-8; else one byte per cell
  bool directColour = false;         // the colours as the PC's own red, green and blue
  bool lineFeedKeepsColumn = true;   // the driver adds no carriage return to a line feed
};

class FrameWriter {
 public:
  FrameWriter(TerminalCapabilities caps, TerminalTraits traits);

  // The terminal's width and height in cells.
  void SetSize(int width, int height);
  // The cursor and the pen are unknown (someone else wrote to the terminal).
  void Forget();

  // The pen that shows a cell's look on this terminal: colours and
  // attributes, less those the terminal loses together with colours.
  Pen PenOf(const CellLook& look, Palette palette) const;

  bool BackColourErase() const { return caps_.backColourErase; }
  // Clears the terminal in the pen's background (where the terminal fills a
  // clear with it); the cursor goes home.
  void Clear(const Pen& pen);
  // Whether the cursor is at row, col (0-based, of the terminal).
  bool At(int row, int col) const { return row == row_ && col == col_; }
  // The cursor's row and column; -1 when not known.
  int Row() const { return row_; }
  int Column() const { return col_; }
  // The bytes of the shortest motion from the cursor to row, col.
  std::string Motion(int row, int col) const;
  void MoveTo(int row, int col);
  // Writes one glyph at the cursor in the pen; the cursor moves one on. On a
  // terminal that wraps at once the last cell is written so that it cannot
  // scroll: with the margins off, by inserting its left neighbour in front
  // of it, or (where neither can be done) not at all.
  void Put(const Pen& pen, char32_t glyph);
  // The pen as it is now; known only after the first change or clear.
  bool PenIs(const Pen& pen) const { return penKnown_ && pen_ == pen; }
  // Leaves the terminal in its normal attributes, for writers that follow.
  void Normal();

  // The bytes built so far; the caller empties it when they are sent.
  std::string& Bytes() { return bytes_; }

 private:
  enum class LineDrawing { kOff, kOn, kUnknown };
  struct Shown {
    Pen pen;
    char32_t glyph = U' ';
    bool known = false;
  };

  void SetPen(const Pen& pen);
  void PutGlyph(const Pen& pen, char32_t glyph);
  void PutCorner(const Pen& pen, char32_t glyph);
  void AppendGlyph(char32_t glyph);

  const TerminalCapabilities caps_;
  const TerminalTraits traits_;
  CursorMotions motions_;
  const EightBitGlyphs eightBit_;
  std::string insert1_;  // ich1, or ich of one cell
  // The attribute sequences of the 16 colours, as foregrounds and backgrounds.
  std::array<std::string, 16> foreground_, background_;
  int columns_ = 0;
  int rows_ = 0;
  int row_ = -1, col_ = -1;
  bool penKnown_ = false;
  Pen pen_;
  LineDrawing lineDrawing_ = LineDrawing::kUnknown;
  Shown leftOfCorner_;  // the cell before the last one of the bottom row
  std::string bytes_;
};

}  // namespace pc::term
