// The text screen of the old PC: 80 columns by up to 50 rows of (CP437 byte,
// attribute) cells, with a cursor, a current attribute and a text window that
// confines clearing, wrapping and scrolling. Pure model: no I/O.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kMaxRows = 50;

  // A new mode: the given number of rows, light grey on black, cleared, the
  // window the whole screen, the cursor at the top left.
  void Reset(int rows);
  int Rows() const { return rows_; }

  // Cursor positions are columns 1..80 and rows 1..Rows() of the whole screen;
  // a position outside the window is ignored, so the cursor never leaves it.
  void GotoXY(int x, int y);
  int WhereX() const { return x_; }
  int WhereY() const { return y_; }

  // A foreground above 15 is the colour of its low four bits, blinking.
  void TextColor(uint8_t colour);
  // Backgrounds are 0..7; higher bits are dropped.
  void TextBackground(uint8_t colour);
  void SetAttr(uint8_t attr) { attr_ = attr; }
  uint8_t Attr() const { return attr_; }

  // The window: a rectangle of the screen; the cursor moves to its top left.
  void Window(int x1, int y1, int x2, int y2);
  // Fills the window with blanks in the current attribute; cursor to its top left.
  void ClrScr();

  // Writes one byte as its glyph at the cursor and advances it, wrapping at the
  // window's right edge and scrolling the window when it runs past its bottom.
  void Put(uint8_t ch);
  void Write(std::string_view bytes);
  // The cursor to the start of the window's next line, scrolling at the bottom.
  void LineBreak();

  const Cell& At(int x, int y) const { return cells_[y - 1][x - 1]; }
  // Sets one cell directly, without cursor or scrolling (for restoring a saved screen).
  void Poke(int x, int y, Cell cell) {
    cells_[y - 1][x - 1] = cell;
    ++generation_;
  }
  // Becomes a copy of `model` (its rows, cells, cursor and window) as a change
  // of its own: its generation counts on from its own, so a screen that shows
  // another one with something on top is always seen as new.
  void CopyFrom(const TextScreen& model);
  // One row as UTF-8 text.
  std::string RowText(int y) const;
  // Counts every change, so a presenter can tell whether anything is new.
  uint64_t Generation() const { return generation_; }

  // Two screens are equal when they have the same rows and the same cells in
  // them; cursor, attribute, window and the cells below the last row do not count.
  bool operator==(const TextScreen& other) const;

 private:
  void Advance();
  void ScrollWindow();
  Cell& CellAt(int x, int y) { return cells_[y - 1][x - 1]; }

  std::array<std::array<Cell, kColumns>, kMaxRows> cells_{};
  int rows_ = 25;
  int x_ = 1, y_ = 1;
  uint8_t attr_ = 0x07;
  int wx1_ = 1, wy1_ = 1, wx2_ = kColumns, wy2_ = 25;
  uint64_t generation_ = 0;
};

}  // namespace pc
