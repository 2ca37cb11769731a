// The cursor motions of a terminal, formatted once for its size: for a move
// from one cell to another the shortest of an absolute motion (cup) and a
// vertical step followed by a horizontal one, each of these absolute (vpa,
// hpa), relative by a count (cud, cuu, cuf, cub), one-cell motions repeated,
// or a carriage return and a step forward.
#pragma once

#include "platform/machine/internals_only.h"

#include <string>
#include <vector>

#include "platform/terminal/terminal_capabilities.h"

namespace pc::term {

class CursorMotions {
 public:
  // `lineFeedKeepsColumn`: a line feed (the cud1 of many entries) moves
  // straight down; it does not where the terminal's driver adds a carriage
  // return to it.
  CursorMotions(const TerminalCapabilities& caps, bool lineFeedKeepsColumn);

  // Formats every motion for a terminal of width x height cells.
  void SetSize(int width, int height);

  // The bytes of the shortest motion from fromRow, fromCol to row, col
  // (0-based); from an unknown place (-1) only cup can go.
  std::string Motion(int fromRow, int fromCol, int row, int col) const;

 private:
  // The shortest of the horizontal (or the vertical) ways, in `best`;
  // false when there is none.
  bool Horizontal(int from, int to, std::string& best) const;
  bool Vertical(int from, int to, std::string& best) const;

  const TerminalCapabilities caps_;
  std::string down1_;  // cud1 where it keeps the column
  int columns_ = 0;
  std::vector<std::string> cup_;  // row * columns + col
  // Indexed by the target (hpa, vpa) or by the distance (the others); empty
  // where the terminal has no such motion.
  std::vector<std::string> hpa_, vpa_, forward_, back_, up_, down_;
};

}  // namespace pc::term
