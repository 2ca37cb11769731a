// The cyan command box of the settings screen and the lines of labels written
// into it: a key label in white, its text in black.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zirbelot {

struct LabelLine {
  uint8_t fromBottom;  // the row is ScreenRows - fromBottom
  std::string_view label;
  std::string_view text;
};

// Writes each line at column 41 of its row on cyan.
void WriteLabelLines(std::span<const LabelLine> lines);

// The box at (39, ScreenRows-16)..(58, ScreenRows-3) with its fixed labels.
void DrawCommandBox();

}  // namespace zirbelot
