// Cursor motions from terminfo strings, formatted when the size is set.
#include "platform/terminal/cursor_motions.h"

// After the project's headers: term.h defines macros of many short names.
#include <curses.h>
#include <term.h>

namespace pc::term {
namespace {

// Formats the motion strings for each target and distance in advance, then picks the shortest by
// bytes. SetSize must run before a move is asked for, and again when the size changes, because
// Motion uses its tables without checking bounds. Motion starts from cup and replaces it when
// Vertical and Horizontal together are shorter.
std::string Format(const std::string& cap, int a, int b = 0) {
  return cap.empty() ? std::string() : tiparm(cap.c_str(), a, b);
}

// For each count 0 .. n - 1 the shorter of the counted motion and the
// one-cell motion repeated; empty where neither exists.
std::vector<std::string> ByCount(const std::string& counted, const std::string& one, int n) {
  std::vector<std::string> out(static_cast<size_t>(n));
  // Entry 0 stays empty; callers handle a distance of zero themselves.
  for (int k = 1; k < n; ++k) {
    std::string s = Format(counted, k);
    size_t k1 = static_cast<size_t>(k);
    // A tie keeps the counted form: with a one-byte step and a four-byte counted form, three cells
    // repeat the step and four use the count.
    if (!one.empty() && (s.empty() || one.size() * k1 < s.size())) {
      s.clear();
      for (size_t i = 0; i < k1; ++i) s += one;
    }
    out[k1] = std::move(s);
  }
  return out;
}

// found tells whether best holds a candidate yet, since its old content may be left over. Equal
// lengths keep the earlier one.
void KeepShorter(std::string& best, bool& found, const std::string& candidate) {
  if (!candidate.empty() && (!found || candidate.size() < best.size())) {
    best = candidate;
    found = true;
  }
}

}  // namespace

// Where a line feed also returns the carriage, it would lose the column, so down1_ is left empty
// and only cud can serve.
CursorMotions::CursorMotions(const TerminalCapabilities& caps, bool lineFeedKeepsColumn)
    : caps_(caps), down1_(caps.cud1 != "\n" || lineFeedKeepsColumn ? caps.cud1 : std::string()) {}

void CursorMotions::SetSize(int width, int height) {
  columns_ = width;
  cup_.assign(static_cast<size_t>(width * height), std::string());
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) cup_[static_cast<size_t>(row * width + col)] = Format(caps_.cup, row, col);
  hpa_.assign(static_cast<size_t>(width), std::string());
  for (int col = 0; col < width; ++col) hpa_[static_cast<size_t>(col)] = Format(caps_.hpa, col);
  vpa_.assign(static_cast<size_t>(height), std::string());
  for (int row = 0; row < height; ++row) vpa_[static_cast<size_t>(row)] = Format(caps_.vpa, row);
  forward_ = ByCount(caps_.cuf, caps_.cuf1, width);
  back_ = ByCount(caps_.cub, caps_.cub1, width);
  up_ = ByCount(caps_.cuu, caps_.cuu1, height);
  down_ = ByCount(caps_.cud, down1_, height);
}

bool CursorMotions::Horizontal(int from, int to, std::string& best) const {
  if (from == to) {
    best.clear();
    return true;
  }
  bool found = false;
  KeepShorter(best, found, hpa_[static_cast<size_t>(to)]);
  KeepShorter(best, found, to > from ? forward_[static_cast<size_t>(to - from)] : back_[static_cast<size_t>(from - to)]);
  // Column 0 needs nothing after the carriage return; for another column an empty forward entry
  // means it cannot be reached this way.
  if (!caps_.cr.empty() && (to == 0 || !forward_[static_cast<size_t>(to)].empty()))
    KeepShorter(best, found, caps_.cr + (to == 0 ? std::string() : forward_[static_cast<size_t>(to)]));
  return found;
}

bool CursorMotions::Vertical(int from, int to, std::string& best) const {
  if (from == to) {
    best.clear();
    return true;
  }
  bool found = false;
  KeepShorter(best, found, vpa_[static_cast<size_t>(to)]);
  KeepShorter(best, found, to > from ? down_[static_cast<size_t>(to - from)] : up_[static_cast<size_t>(from - to)]);
  return found;
}

std::string CursorMotions::Motion(int fromRow, int fromCol, int row, int col) const {
  if (row == fromRow && col == fromCol) return {};
  std::string best = cup_[static_cast<size_t>(row * columns_ + col)];
  // Without a known start no distance can be worked out.
  if (fromRow < 0 || fromCol < 0) return best;
  std::string down, across;
  // The vertical part keeps the column, so the two parts can be joined. Going down one row to
  // column 0 may take a line feed and a carriage return, 2 bytes against 6 for a cup such as
  // ESC[6;1H. Without cup, the pair is taken at any length.
  if (Vertical(fromRow, row, down) && Horizontal(fromCol, col, across) &&
      (best.empty() || down.size() + across.size() < best.size()))
    best = down + across;
  return best;
}

}  // namespace pc::term
