// Cursor motions, pen changes and glyphs from terminfo strings.
#include "platform/terminal/frame_writer.h"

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

std::string Expand(const std::string& cap, int a) { return cap.empty() ? std::string() : tiparm(cap.c_str(), a); }

// ESC [ 38;2;r;g;b m (48 for the background): the colour as the PC showed it.
std::string DirectColour(int base, int colour) {
  uint32_t rgb = PcColourOf(colour);
  return "\x1b[" + std::to_string(base) + ";2;" + std::to_string(rgb >> 16) + ";" +
         std::to_string((rgb >> 8) & 0xFF) + ";" + std::to_string(rgb & 0xFF) + "m";
}

// ESC [ 30-37 m and 90-97 m (40-47 for the background): the terminal's own
// palette by number, as every terminal that takes colours as red, green and
// blue also takes it.
std::string IndexedColour(int base, int colour) {
  int number = colour < 8 ? base + colour : base + 60 + colour - 8;
  return "\x1b[" + std::to_string(number) + "m";
}

// The attribute sequence of a colour: the PC's own red, green and blue, the
// palette's colour by number where the entry's setaf would take the number as
// red, green and blue (8 would be nearly black), or what the entry says.
std::string ColourSequence(const TerminalCapabilities& caps, bool pcColours, bool background, int colour) {
  if (pcColours) return DirectColour(background ? 48 : 38, colour);
  if (caps.directColour) return IndexedColour(background ? 40 : 30, colour);
  return Expand(background ? caps.setab : caps.setaf, colour);
}

}  // namespace

FrameWriter::FrameWriter(TerminalCapabilities caps, TerminalTraits traits)
    : caps_(std::move(caps)),
      traits_(traits),
      motions_(caps_, traits.lineFeedKeepsColumn),
      eightBit_(caps_.smacs.empty() ? std::string() : caps_.acsc),
      insert1_(caps_.ich1.empty() ? Expand(caps_.ich, 1) : caps_.ich1) {
  for (int colour = 0; colour < 16; ++colour) {
    foreground_[static_cast<size_t>(colour)] = ColourSequence(caps_, traits.directColour, false, colour);
    background_[static_cast<size_t>(colour)] = ColourSequence(caps_, traits.directColour, true, colour);
  }
}

void FrameWriter::SetSize(int width, int height) {
  columns_ = width;
  rows_ = height;
  motions_.SetSize(width, height);
  Forget();
}

void FrameWriter::Forget() {
  row_ = col_ = -1;
  penKnown_ = false;
  lineDrawing_ = LineDrawing::kUnknown;
  leftOfCorner_ = Shown{};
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

void FrameWriter::Clear(const Pen& pen) {
  SetPen(pen);
  bytes_ += caps_.clear;
  // Some terminals need the line drawing enabled before it can be chosen.
  if (!traits_.utf8) bytes_ += caps_.enacs;
  row_ = col_ = 0;
  leftOfCorner_ = {caps_.backColourErase ? pen : Pen{}, U' ', true};
}

std::string FrameWriter::Motion(int row, int col) const { return motions_.Motion(row_, col_, row, col); }

void FrameWriter::MoveTo(int row, int col) {
  bytes_ += Motion(row, col);
  row_ = row;
  col_ = col;
}

void FrameWriter::Put(const Pen& pen, char32_t glyph) {
  bool corner = row_ == rows_ - 1 && col_ == columns_ - 1;
  if (corner && caps_.autoMargins && !caps_.lateWrap)
    PutCorner(pen, glyph);
  else
    PutGlyph(pen, glyph);
}

void FrameWriter::PutGlyph(const Pen& pen, char32_t glyph) {
  SetPen(pen);
  AppendGlyph(glyph);
  if (row_ == rows_ - 1 && col_ == columns_ - 2) leftOfCorner_ = {pen, glyph, true};
  if (col_ >= 0) ++col_;
  // At the last column the cursor waits there or has wrapped: not known.
  if (col_ >= columns_) row_ = col_ = -1;
}

// The terminal would scroll after writing its last cell.
void FrameWriter::PutCorner(const Pen& pen, char32_t glyph) {
  if (!caps_.rmam.empty() && !caps_.smam.empty()) {
    SetPen(pen);
    bytes_ += caps_.rmam;
    AppendGlyph(glyph);
    bytes_ += caps_.smam;
    row_ = col_ = -1;
    return;
  }
  bool insertMode = !caps_.smir.empty() && !caps_.rmir.empty();
  if (columns_ < 2 || !leftOfCorner_.known || (!insertMode && insert1_.empty())) return;
  // The glyph goes into the cell before, which is then moved on by
  // inserting its own glyph in front of it.
  const Shown left = leftOfCorner_;
  MoveTo(rows_ - 1, columns_ - 2);
  PutGlyph(pen, glyph);
  MoveTo(rows_ - 1, columns_ - 2);
  if (insert1_.empty()) {
    bytes_ += caps_.smir;
    PutGlyph(left.pen, left.glyph);
    bytes_ += caps_.rmir;
  } else {
    bytes_ += insert1_;
    PutGlyph(left.pen, left.glyph);
  }
}

void FrameWriter::AppendGlyph(char32_t glyph) {
  if (traits_.utf8) {
    cp437::AppendUtf8(bytes_, glyph);
    return;
  }
  EightBitGlyph g = eightBit_.Of(glyph);
  LineDrawing want = g.lineDrawing ? LineDrawing::kOn : LineDrawing::kOff;
  if (lineDrawing_ != want) bytes_ += g.lineDrawing ? caps_.smacs : caps_.rmacs;
  lineDrawing_ = want;
  bytes_ += g.byte;
}

void FrameWriter::SetPen(const Pen& want) {
  if (penKnown_ && pen_ == want) return;
  Pen cur = pen_;
  std::string s;
  bool off = !penKnown_ || (cur.bold && !want.bold) || (cur.dim && !want.dim) ||
             (cur.underline && !want.underline) || (cur.reverse && !want.reverse) || (cur.blink && !want.blink);
  if (off) {
    s += caps_.sgr0;
    // Whether the reset also ends the line drawing is the terminal's affair too.
    lineDrawing_ = LineDrawing::kUnknown;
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
  if (want.fg != cur.fg) s += foreground_[static_cast<size_t>(want.fg & 15)];
  if (want.bg != cur.bg) s += background_[static_cast<size_t>(want.bg & 15)];
  bytes_ += JoinSgr(s);
  pen_ = want;
  penKnown_ = true;
}

void FrameWriter::Normal() {
  if (lineDrawing_ != LineDrawing::kOff && !traits_.utf8) bytes_ += caps_.rmacs;
  lineDrawing_ = LineDrawing::kOff;
  if (PenIs(Pen{})) return;
  bytes_ += caps_.sgr0;
  if (!caps_.op.empty()) bytes_ += caps_.op;
  pen_ = Pen{};
  penKnown_ = true;
}

}  // namespace pc::term
