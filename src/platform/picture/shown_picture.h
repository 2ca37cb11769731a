// The picture of the screen as a backend last showed it, brought up to date
// cell by cell: the cells that changed are drawn anew, and the blinking ones
// when the blink phase changed; the whole picture only in a new look or when
// asked. The window and the page then show the pixels of what was drawn.
#pragma once

#include <vector>

#include "platform/picture/picture.h"
#include "platform/text_screen.h"

namespace pc::picture {

// Cells first..last (columns, 1-based) of a row, drawn anew together.
struct CellRun {
  int row = 0, first = 0, last = 0;
};

class ShownPicture {
 public:
  // The next Update draws the whole picture.
  void Invalidate() { whole_ = true; }
  bool Invalidated() const { return whole_; }

  // Brings the picture up to `screen`. Returns true when it was drawn whole;
  // otherwise Runs() lists what was drawn anew (nothing when nothing changed).
  bool Update(const TextScreen& screen, bool mono, bool blinkOn);

  const std::vector<CellRun>& Runs() const { return runs_; }
  // The cells the last Update drew, and whether a character among them changed.
  int Drawn() const { return drawn_; }
  bool GlyphsChanged() const { return glyphsChanged_; }

  const Image& Pixels() const { return image_; }
  const Look& CurrentLook() const { return look_; }
  const TextScreen& Cells() const { return shown_; }
  bool Blink() const { return blinkOn_; }

 private:
  void DrawWhole(const TextScreen& screen);
  void DrawChanges(const TextScreen& screen, bool blinkChanged);

  Look look_;
  Image image_;
  TextScreen shown_;     // the cells in image_
  bool blinkOn_ = true;  // the blink phase in image_
  bool whole_ = true;
  std::vector<CellRun> runs_;
  int drawn_ = 0;
  bool glyphsChanged_ = false;
};

}  // namespace pc::picture
