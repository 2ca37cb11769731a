// The shown picture, drawn whole or by its changed cells.
#include "platform/picture/shown_picture.h"

namespace pc::picture {
namespace {

constexpr uint8_t kBlinkBit = 0x80;

bool SameLook(const Look& a, const Look& b) {
  return a.rows == b.rows && a.cellHeight == b.cellHeight && a.mono == b.mono;
}

}  // namespace

bool ShownPicture::Update(const TextScreen& screen, bool mono, bool blinkOn) {
  runs_.clear();
  drawn_ = 0;
  glyphsChanged_ = false;
  const Look look = LookFor(screen.Rows(), mono);
  // Only ever sets the flag, so an earlier Invalidate still holds when the look is unchanged;
  // DrawWhole clears it.
  if (!SameLook(look, look_)) whole_ = true;
  look_ = look;
  // Compared before blinkOn_ is overwritten; otherwise a phase change would go unnoticed and
  // blinking cells would keep their old pixels.
  const bool blinkChanged = blinkOn != blinkOn_;
  blinkOn_ = blinkOn;
  if (!whole_) {
    DrawChanges(screen, blinkChanged);
    return false;
  }
  DrawWhole(screen);
  return true;
}

void ShownPicture::DrawWhole(const TextScreen& screen) {
  whole_ = false;
  DrawScreen(screen, look_, blinkOn_, image_);
  // The copy takes the look's row count before it is filled, since DrawChanges later compares
  // against it up to look_.rows.
  shown_.Reset(look_.rows);
  for (int y = 1; y <= look_.rows; ++y)
    for (int x = 1; x <= TextScreen::kColumns; ++x) shown_.Poke(x, y, screen.At(x, y));
  drawn_ = look_.rows * TextScreen::kColumns;
  glyphsChanged_ = true;
}

// Runs of changed cells in a row are listed as one run.
void ShownPicture::DrawChanges(const TextScreen& screen, bool blinkChanged) {
  for (int y = 1; y <= look_.rows; ++y) {
    int runStart = 0;
    // Goes one column past the last, where changed stays false, to close a run that reaches the
    // edge: changes in columns 79 and 80 are listed as {y, 79, 80} when x is 81.
    for (int x = 1; x <= TextScreen::kColumns + 1; ++x) {
      bool changed = false;
      if (x <= TextScreen::kColumns) {
        const Cell cell = screen.At(x, y);
        const Cell was = shown_.At(x, y);
        changed = cell != was || (blinkChanged && (cell.attr & kBlinkBit) != 0);
        if (changed) {
          // A change of colour or blink phase alone does not set this.
          glyphsChanged_ = glyphsChanged_ || cell.ch != was.ch;
          shown_.Poke(x, y, cell);
          ++drawn_;
          DrawCell(image_, look_, x, y, cell, blinkOn_);
        }
      }
      if (changed && runStart == 0) runStart = x;
      if (!changed && runStart != 0) {
        runs_.push_back({y, runStart, x - 1});
        runStart = 0;
      }
    }
  }
}

}  // namespace pc::picture
