// The question and its answer: é on the second row, and the column after it.
#include "platform/terminal/utf8_probe.h"

// After the project's headers: term.h defines macros of many short names.
#include <curses.h>
#include <term.h>

namespace pc::term {
namespace {

// The probe's row (1-based): not row 1, where xterm's function keys with
// Shift, Alt or Ctrl report (ESC [ 1 ; 3 R is Alt-F3).
constexpr int kProbeRow = 2;

// é in UTF-8 (C3 A9: both bytes are glyphs, not controls, to an 8-bit
// terminal), then the question.
constexpr const char* kQuestion = "\xc3\xa9\x1b[6n";

}  // namespace

std::string Utf8Probe(const std::string& cup) {
  return std::string(tiparm(cup.c_str(), kProbeRow - 1, 0)) + kQuestion;
}

std::optional<bool> Utf8Answer(const CursorReport& report) {
  if (report.row != kProbeRow) return std::nullopt;
  // From the first column, é leaves the cursor in the second, or in the third.
  return report.column != 3;
}

}  // namespace pc::term
