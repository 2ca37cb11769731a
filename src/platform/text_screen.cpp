// The text-screen model: cursor movement, wrap and scroll as the old console did.
#include "platform/text_screen.h"

#include "platform/cp437.h"

namespace pc {

void TextScreen::Reset(int rows) {
  // Out-of-range counts are clamped: 0 gives 1 row, 60 gives 50.
  rows_ = rows < 1 ? 1 : rows > kMaxRows ? kMaxRows : rows;
  attr_ = 0x07;
  for (auto& row : cells_) row.fill(Cell{' ', 0x07});
  wx1_ = 1;
  wy1_ = 1;
  wx2_ = kColumns;
  wy2_ = rows_;
  x_ = 1;
  y_ = 1;
  ++generation_;
}

void TextScreen::CopyFrom(const TextScreen& model) {
  // The assignment below overwrites generation_ too. Without the saved count, the copy could carry
  // a number the presenter has already painted, and its frame would be skipped.
  const uint64_t own = generation_;
  *this = model;
  generation_ = own + 1;
}

void TextScreen::GotoXY(int x, int y) {
  if (x < wx1_ || x > wx2_ || y < wy1_ || y > wy2_) return;
  x_ = x;
  y_ = y;
}

void TextScreen::TextColor(uint8_t colour) {
  // Keeps the background bits and sets blink anew: colour 20 on 0x17 gives 0x10 | 0x04 | 0x80 =
  // 0x94.
  attr_ = static_cast<uint8_t>((attr_ & 0x70) | (colour & 0x0F) | (colour > 15 ? 0x80 : 0));
}

void TextScreen::TextBackground(uint8_t colour) {
  attr_ = static_cast<uint8_t>((attr_ & 0x8F) | ((colour & 0x07) << 4));
}

void TextScreen::Window(int x1, int y1, int x2, int y2) {
  // A rejected rectangle leaves the old window and cursor as they were.
  if (x1 < 1 || y1 < 1 || x2 > kColumns || y2 > rows_ || x1 > x2 || y1 > y2) return;
  wx1_ = x1;
  wy1_ = y1;
  wx2_ = x2;
  wy2_ = y2;
  x_ = x1;
  y_ = y1;
}

void TextScreen::ClrScr() {
  for (int y = wy1_; y <= wy2_; ++y)
    for (int x = wx1_; x <= wx2_; ++x) CellAt(x, y) = Cell{' ', attr_};
  x_ = wx1_;
  y_ = wy1_;
  ++generation_;
}

void TextScreen::Put(uint8_t ch) {
  CellAt(x_, y_) = Cell{ch, attr_};
  ++generation_;
  Advance();
}

void TextScreen::Write(std::string_view bytes) {
  for (char b : bytes) Put(static_cast<uint8_t>(b));
}

void TextScreen::Advance() {
  // Wraps as soon as the last column is filled, so a glyph in the window's bottom right cell
  // scrolls at once.
  if (++x_ > wx2_) LineBreak();
}

void TextScreen::LineBreak() {
  x_ = wx1_;
  if (y_ >= wy2_)
    ScrollWindow();
  else
    ++y_;
}

void TextScreen::ScrollWindow() {
  // Top down, so that each row is read before it is overwritten; a window of one row is only
  // blanked.
  for (int y = wy1_; y < wy2_; ++y)
    for (int x = wx1_; x <= wx2_; ++x) CellAt(x, y) = CellAt(x, y + 1);
  for (int x = wx1_; x <= wx2_; ++x) CellAt(x, wy2_) = Cell{' ', attr_};
  ++generation_;
}

std::string TextScreen::RowText(int y) const {
  std::string bytes;
  for (int x = 1; x <= kColumns; ++x) bytes += static_cast<char>(At(x, y).ch);
  return cp437::ToUtf8(bytes);
}

bool TextScreen::operator==(const TextScreen& other) const {
  if (rows_ != other.rows_) return false;
  for (int y = 0; y < rows_; ++y)
    if (cells_[y] != other.cells_[y]) return false;
  return true;
}

}  // namespace pc
