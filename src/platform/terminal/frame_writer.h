// Builds the bytes of a frame for a terminal from its terminfo capabilities:
// the shortest cursor motion to each cell that is written, an attribute change
// only where the pen differs from the one the terminal has, and the glyphs as
// UTF-8. It keeps what the terminal's cursor and pen are after the bytes built
// so far; the caller sends the bytes in one write and says when the terminal
// may have changed behind its back.
#pragma once

#include "platform/internals_only.h"

#include <string>

#include "platform/terminal/cell_look.h"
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

class FrameWriter {
 public:
  explicit FrameWriter(TerminalCapabilities caps);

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
  // Writes one glyph at the cursor in the pen; the cursor moves one on.
  void Put(const Pen& pen, char32_t glyph);
  // The pen as it is now; known only after the first change or clear.
  bool PenIs(const Pen& pen) const { return penKnown_ && pen_ == pen; }
  // Leaves the terminal in its normal attributes, for writers that follow.
  void Normal();

  // The bytes built so far; the caller empties it when they are sent.
  std::string& Bytes() { return bytes_; }

 private:
  void SetPen(const Pen& pen);
  std::string Expand(const std::string& cap, int a, int b = 0) const;

  TerminalCapabilities caps_;
  int columns_ = 0;
  int rows_ = 0;
  int row_ = -1, col_ = -1;
  bool penKnown_ = false;
  Pen pen_;
  std::string bytes_;
};

}  // namespace pc::term
