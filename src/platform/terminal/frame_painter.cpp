// Changed cells to the writer: a cursor motion where the cursor is not at the
// cell already, or the few unchanged cells before it written again when that
// is shorter.
#include "platform/terminal/frame_painter.h"

#include <string>

#include "platform/cp437.h"

namespace pc::term {
namespace {

constexpr int kColumns = TextScreen::kColumns;

// A gap of unchanged cells up to this wide may be written over instead of
// moving the cursor across it, where that is shorter.
constexpr int kWidestBridge = 8;

}  // namespace

void FramePainter::Repaint(int columns, int lines, int marginPair) {
  columns_ = columns;
  lines_ = lines;
  marginPair_ = marginPair;
  repaint_ = true;
}

int FramePainter::Paint(const TextScreen& model, Palette palette) {
  int rows = model.Rows();
  bool all = repaint_;
  palette_ = palette;
  if (all) ClearAll(rows);
  int painted = 0;
  for (int y = 1; y <= rows; ++y) {
    for (int x = 1; x <= kColumns; ++x) {
      Cell cell = model.At(x, y);
      Cell& shown = shown_[y - 1][x - 1];
      bool same = all ? PenOfCell(cell) == clearedPen_ && GlyphOf(cell) == U' ' : cell == shown;
      shown = cell;
      if (all) ++painted;
      if (same) continue;
      DrawCell(y, x, cell);
      if (!all) ++painted;
    }
  }
  repaint_ = false;
  return painted;
}

Pen FramePainter::PenOfCell(Cell cell) const { return writer_.PenOf(LookOf(cell.attr, palette_), palette_); }

char32_t FramePainter::GlyphOf(Cell cell) const {
  return LookOf(cell.attr, palette_).hidden ? U' ' : cp437::Glyph(cell.ch);
}

// The terminal's content is unknown: cleared in the margin's colours and the
// screen centred anew.
void FramePainter::ClearAll(int rows) {
  top_ = (lines_ - rows) / 2;
  left_ = (columns_ - kColumns) / 2;
  writer_.SetSize(columns_, lines_);
  CellLook margin;
  margin.pair = marginPair_;
  marginPen_ = writer_.PenOf(margin, palette_);
  // Without back-colour erase a clear leaves the terminal's own colours.
  clearedPen_ = writer_.BackColourErase() ? marginPen_ : Pen{};
  writer_.Clear(marginPen_);
  if (clearedPen_ != marginPen_) FillMargin(rows);
}

void FramePainter::FillMargin(int rows) {
  auto blanks = [this](int row, int col, int count) {
    if (count <= 0) return;
    writer_.MoveTo(row, col);
    for (int i = 0; i < count; ++i) writer_.Put(marginPen_, U' ');
  };
  for (int row = 0; row < lines_; ++row) {
    if (row < top_ || row >= top_ + rows) {
      blanks(row, 0, columns_);
    } else {
      blanks(row, 0, left_);
      blanks(row, left_ + kColumns, columns_ - left_ - kColumns);
    }
  }
}

void FramePainter::DrawCell(int y, int x, Cell cell) {
  int row = top_ + y - 1, col = left_ + x - 1;
  if (!writer_.At(row, col) && !Bridge(y, x, row, col)) writer_.MoveTo(row, col);
  writer_.Put(PenOfCell(cell), GlyphOf(cell));
}

// Writes the cells between the cursor and the cell at y, x again, when they
// are few, all in the pen the terminal has, and shorter than a cursor motion.
bool FramePainter::Bridge(int y, int x, int row, int col) {
  int gap = col - writer_.Column();
  if (writer_.Row() != row || gap <= 0 || gap > kWidestBridge || x - gap < 1) return false;
  std::string glyphs;
  for (int i = x - gap; i < x; ++i) {
    Cell cell = shown_[y - 1][i - 1];
    if (!writer_.PenIs(PenOfCell(cell))) return false;
    cp437::AppendUtf8(glyphs, GlyphOf(cell));
  }
  if (glyphs.size() >= writer_.Motion(row, col).size()) return false;
  for (int i = x - gap; i < x; ++i) {
    Cell cell = shown_[y - 1][i - 1];
    writer_.Put(PenOfCell(cell), GlyphOf(cell));
  }
  return true;
}

void FramePainter::HandOver() {
  writer_.Normal();
  writer_.Forget();
}

}  // namespace pc::term
