// The frames of the game's screen on a terminal of a given size: the changed
// cells of the screen model, centred, in the looks of their attributes, or the
// whole screen with its margin after the terminal's content was lost. The bytes
// are built by a FrameWriter; sending them is the caller's.
#pragma once

#include "platform/machine/internals_only.h"

#include <array>

#include "platform/terminal/cell_look.h"
#include "platform/terminal/frame_writer.h"
#include "platform/text_screen.h"

namespace pc::term {

class FramePainter {
 public:
  explicit FramePainter(TerminalCapabilities caps, TerminalTraits traits = {})
      : writer_(std::move(caps), traits) {}

  // The next Paint clears the terminal of width x height, fills the margin in
  // the colours of marginPair and draws every cell.
  void Repaint(int width, int height, int marginPair);
  // The bytes that bring the terminal to the model, in the palette's looks.
  // Returns the cells drawn (every cell after Repaint).
  int Paint(const TextScreen& model, Palette palette);
  // The terminal in its normal attributes; the cursor and pen are forgotten,
  // since someone else writes next.
  void HandOver();
  std::string& Bytes() { return writer_.Bytes(); }

 private:
  Pen PenOfCell(Cell cell) const;
  char32_t GlyphOf(Cell cell) const;
  void ClearAll(int rows);
  void FillMargin(int rows);
  bool Bridge(int y, int x, int row, int col);
  void DrawCell(int y, int x, Cell cell);

  FrameWriter writer_;
  Palette palette_ = Palette::kMono;
  bool repaint_ = true;
  int columns_ = 0, lines_ = 0, marginPair_ = 0;
  int top_ = 0, left_ = 0;
  Pen marginPen_, clearedPen_;  // around the screen; of a cell after a clear
  std::array<std::array<Cell, TextScreen::kColumns>, TextScreen::kMaxRows> shown_{};
};

}  // namespace pc::term
