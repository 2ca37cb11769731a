// Cursor motions, pen changes and glyphs from terminfo strings.
#include "platform/terminal/frame_writer.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <tuple>

#include "platform/cp437.h"

// After the project's headers: term.h defines macros of many short names.
#include <curses.h>
#include <term.h>

namespace pc::term {
namespace {

// terminfo's bits of ncv for the attributes a pen has.
constexpr int kNcvUnderline = 2, kNcvReverse = 4, kNcvBlink = 8, kNcvDim = 16, kNcvBold = 32;
constexpr int kUnknownColour = -2;

bool SgrAt(const std::string& s, size_t i, size_t& end) {
  if (s.compare(i, 2, "\x1b[") != 0) return false;
  size_t j = i + 2;
  while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == ';')) ++j;
  if (j >= s.size() || s[j] != 'm') return false;
  end = j + 1;
  return true;
}

// Joins the attribute sequences of the form ESC [ ... m that follow each other
// directly into one; every other byte stays as it was.
std::string JoinSgr(const std::string& s) {
  std::string out, params;
  bool open = false;
  auto close = [&] {
    if (open) out += "\x1b[" + params + "m";
    open = false;
    params.clear();
  };
  for (size_t i = 0; i < s.size();) {
    size_t end = 0;
    if (SgrAt(s, i, end)) {
      // An empty parameter list means 0.
      params += open ? ";" : "";
      params += end - i > 3 ? s.substr(i + 2, end - i - 3) : std::string("0");
      open = true;
      i = end;
    } else {
      close();
      out += s[i++];
    }
  }
  close();
  return out;
}

}  // namespace

FrameWriter::FrameWriter(TerminalCapabilities caps) : caps_(std::move(caps)) {}

void FrameWriter::SetSize(int width, int height) {
  columns_ = width;
  rows_ = height;
  Forget();
}

void FrameWriter::Forget() {
  row_ = col_ = -1;
  penKnown_ = false;
}

Pen FrameWriter::PenOf(const CellLook& look, Palette palette) const {
  Pen pen;
  if (look.pair != 0) {
    PairColours c = ColoursOfPair(look.pair, palette);
    pen.fg = c.fg;
    pen.bg = c.bg;
  }
  int lost = look.pair != 0 ? caps_.noColourVideo : 0;
  pen.bold = look.bold && !(lost & kNcvBold);
  pen.dim = look.dim && !(lost & kNcvDim);
  pen.underline = look.underline && !(lost & kNcvUnderline);
  pen.reverse = look.reverse && !(lost & kNcvReverse);
  pen.blink = look.blink && !(lost & kNcvBlink);
  return pen;
}

std::string FrameWriter::Expand(const std::string& cap, int a, int b) const {
  if (cap.empty()) return {};
  return tiparm(cap.c_str(), a, b);
}

void FrameWriter::Clear(const Pen& pen) {
  SetPen(pen);
  bytes_ += caps_.clear;
  row_ = col_ = 0;
}

std::string FrameWriter::Motion(int row, int col) const {
  if (row == row_ && col == col_) return {};
  std::string best = Expand(caps_.cup, row, col);
  if (row_ < 0 || col_ < 0) return best;
  auto consider = [&best](std::string s) {
    if (!s.empty() && s.size() < best.size()) best = std::move(s);
  };
  if (row == row_) {
    consider(Expand(caps_.hpa, col));
    if (col == 0) consider(caps_.cr);
    if (col > col_) {
      consider(Expand(caps_.cuf, col - col_));
      if (col == col_ + 1) consider(caps_.cuf1);
    } else {
      consider(Expand(caps_.cub, col_ - col));
      if (col == col_ - 1) consider(caps_.cub1);
    }
  } else if (col == col_) {
    consider(Expand(caps_.vpa, row));
    // Down by a line feed is left out: the terminal's own output settings
    // decide whether it also returns the carriage.
    if (row > row_)
      consider(Expand(caps_.cud, row - row_));
    else {
      consider(Expand(caps_.cuu, row_ - row));
      if (row == row_ - 1) consider(caps_.cuu1);
    }
  }
  return best;
}

void FrameWriter::MoveTo(int row, int col) {
  bytes_ += Motion(row, col);
  row_ = row;
  col_ = col;
}

void FrameWriter::Put(const Pen& pen, char32_t glyph) {
  SetPen(pen);
  // A terminal that wraps at once would scroll after its last cell: wrapping
  // is switched off for that one glyph.
  bool corner = caps_.autoMargins && !caps_.lateWrap && row_ == rows_ - 1 && col_ == columns_ - 1 &&
                !caps_.rmam.empty() && !caps_.smam.empty();
  if (corner) bytes_ += caps_.rmam;
  cp437::AppendUtf8(bytes_, glyph);
  if (corner) bytes_ += caps_.smam;
  if (col_ >= 0) ++col_;
  // At the last column the cursor waits there or has wrapped: not known.
  if (col_ >= columns_) row_ = col_ = -1;
}

void FrameWriter::SetPen(const Pen& want) {
  if (penKnown_ && pen_ == want) return;
  Pen cur = pen_;
  std::string s;
  bool off = !penKnown_ || (cur.bold && !want.bold) || (cur.dim && !want.dim) ||
             (cur.underline && !want.underline) || (cur.reverse && !want.reverse) || (cur.blink && !want.blink);
  if (off) {
    s += caps_.sgr0;
    // Whether the reset also sets the terminal's own colours is the terminal's
    // affair: the colours are set anew.
    cur = Pen{kUnknownColour, kUnknownColour};
  }
  for (auto [on, was, cap] : {std::tuple{want.bold, cur.bold, &caps_.bold}, {want.dim, cur.dim, &caps_.dim},
                              {want.underline, cur.underline, &caps_.smul},
                              {want.reverse, cur.reverse, &caps_.rev}, {want.blink, cur.blink, &caps_.blink}})
    if (on && !was) s += *cap;
  if ((want.fg != cur.fg && want.fg < 0) || (want.bg != cur.bg && want.bg < 0)) {
    s += caps_.op;
    cur.fg = cur.bg = -1;
  }
  if (want.fg != cur.fg) s += Expand(caps_.setaf, want.fg);
  if (want.bg != cur.bg) s += Expand(caps_.setab, want.bg);
  bytes_ += JoinSgr(s);
  pen_ = want;
  penKnown_ = true;
}

void FrameWriter::Normal() {
  if (PenIs(Pen{})) return;
  bytes_ += caps_.sgr0;
  if (!caps_.op.empty()) bytes_ += caps_.op;
  pen_ = Pen{};
  penKnown_ = true;
}

}  // namespace pc::term
