// Painting the screen model with ncursesw: each cell one wide character of its
// CP437 glyph in the look of its attribute, only changed cells, one refresh.
#include "platform/terminal/terminal_screen.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/cp437.h"

namespace pc::term {
namespace {

constexpr int kColumns = TextScreen::kColumns;

attr_t AttributesOf(const CellLook& look) {
  attr_t a = A_NORMAL;
  if (look.bold) a |= A_BOLD;
  if (look.dim) a |= A_DIM;
  if (look.underline) a |= A_UNDERLINE;
  if (look.reverse) a |= A_REVERSE;
  if (look.blink) a |= A_BLINK;
  return a;
}

std::string SizeText(int columns, int rows) {
  return std::to_string(columns) + " x " + std::to_string(rows);
}

}  // namespace

TerminalScreen::~TerminalScreen() {
  GiveBack();
  if (screen_ != nullptr) delscreen(screen_);
}

void TerminalScreen::TakeOver(std::FILE* in, std::FILE* out) {
  if (takenOver_) return;
  Start(in, out);
  takenOver_ = true;
  repaint_ = true;
  noticeShown_ = false;
}

void TerminalScreen::Start(std::FILE* in, std::FILE* out) {
  if (screen_ == nullptr) {
    outFd_ = fileno(out);
    screen_ = newterm(nullptr, out, in);
    if (screen_ == nullptr) {
      const char* term = std::getenv("TERM");
      throw TerminalUnusable(std::string("the game needs a terminal; TERM=") + (term ? term : "") +
                             " is not one that can be used.");
    }
    raw();
    noecho();
    nonl();
    meta(stdscr, TRUE);
    keypad(stdscr, FALSE);
    leaveok(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    StartColours();
    // Until the screen has been suspended once, ncurses writes to the terminal
    // after every cursor move: a dozen small writes for one frame, which the
    // terminal may show half done. Suspended now, before anything is drawn,
    // every refresh goes out as one write.
    endwin();
  }
  refresh();  // after endwin this restores the program's terminal modes
  curs_set(0);
  ReadSize();
}

void TerminalScreen::GiveBack() {
  if (!takenOver_) return;
  takenOver_ = false;
  // A blank alternate screen, cleared in the terminal's own colours: a terminal
  // that mixes some of its lines into the user's screen after a resize (tmux
  // does) mixes in nothing.
  bkgdset(' ' | COLOR_PAIR(0));
  clear();
  refresh();
  repaint_ = true;
  endwin();
}

void TerminalScreen::ReadSize() {
  winsize ws{};
  if (ioctl(outFd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return;
  if (ws.ws_row != LINES || ws.ws_col != COLS) resizeterm(ws.ws_row, ws.ws_col);
}

void TerminalScreen::StartColours() {
  colours_ = has_colors() && start_color() == OK ? PaletteFor(COLORS, COLOR_PAIRS) : Palette::kMono;
  if (colours_ != Palette::kMono) use_default_colors();  // pair 0: the terminal's own colours
  for (int pair = 1; pair < PairCount(colours_); ++pair) {
    PairColours c = ColoursOfPair(pair, colours_);
    init_pair(static_cast<short>(pair), static_cast<short>(c.fg), static_cast<short>(c.bg));
  }
}

int TerminalScreen::Lines() const { return LINES; }

void TerminalScreen::SetMono(bool mono) {
  if (mono != mono_) repaint_ = true;
  mono_ = mono;
}

void TerminalScreen::Resized() {
  if (!takenOver_) return;
  ReadSize();
  repaint_ = true;
  noticeShown_ = false;
}

bool TerminalScreen::Fits(int rows) const { return COLS >= kColumns && LINES >= rows; }

bool TerminalScreen::Paint(const TextScreen& model) {
  int rows = model.Rows();
  if (!Fits(rows)) {
    if (!noticeShown_) ShowNotice(rows);
    return false;
  }
  painted_ = 0;
  if (!repaint_ && model.Generation() == generation_) return true;
  bool all = repaint_;
  if (all) {
    top_ = (LINES - rows) / 2;
    left_ = (COLS - kColumns) / 2;
    bkgdset(' ' | COLOR_PAIR(MarginPair()));
    erase();
    clearok(curscr, TRUE);  // the terminal's content is unknown: draw it anew
  }
  for (int y = 1; y <= rows; ++y) {
    for (int x = 1; x <= kColumns; ++x) {
      Cell cell = model.At(x, y);
      Cell& shown = shown_[y - 1][x - 1];
      if (!all && cell == shown) continue;
      DrawCell(y, x, cell);
      shown = cell;
      ++painted_;
    }
  }
  generation_ = model.Generation();
  repaint_ = false;
  if (all || painted_ > 0) refresh();
  return true;
}

// Around the game's screen: black as the old monitor's border, or the
// terminal's own colours in the monochrome look.
int TerminalScreen::MarginPair() const {
  return mono_ || colours_ == Palette::kMono ? 0 : LookOf(0x00, colours_).pair;
}

void TerminalScreen::DrawCell(int y, int x, Cell cell) {
  CellLook look = LookOf(cell.attr, mono_ ? Palette::kMono : colours_);
  wchar_t text[2] = {look.hidden ? L' ' : static_cast<wchar_t>(cp437::Glyph(cell.ch)), L'\0'};
  cchar_t c;
  setcchar(&c, text, AttributesOf(look), static_cast<short>(look.pair), nullptr);
  mvadd_wch(top_ + y - 1, left_ + x - 1, &c);
}

void TerminalScreen::ShowNotice(int rows) {
  const std::string lines[] = {
      "ZIRBELOT needs a terminal of " + SizeText(kColumns, rows) + ",",
      "this one has " + SizeText(COLS, LINES) + ".",
      "Please enlarge it.",
  };
  erase();
  int top = std::max(0, (LINES - 3) / 2);
  for (int i = 0; i < 3; ++i) {
    int left = std::max(0, (COLS - static_cast<int>(lines[i].size())) / 2);
    mvaddnstr(top + i, left, lines[i].c_str(), COLS - left);
  }
  refresh();
  noticeShown_ = true;
  repaint_ = true;
}

void TerminalScreen::Beep() { beep(); }

}  // namespace pc::term
