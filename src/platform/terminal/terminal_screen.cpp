// Painting the screen model: each cell its CP437 glyph in the look of its
// attribute, only the changed cells, one write per frame. ncurses' own refresh
// is kept for the notice and the give-back: it would compare rows that look
// alike and scroll and repaint whole ones of them.
#include "platform/terminal/terminal_screen.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/cp437.h"
#include "platform/settings.h"
#include "platform/terminal/direct_colour.h"
#include "platform/terminal/eight_bit_glyphs.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/utf8_probe.h"

namespace pc::term {
namespace {

constexpr int kColumns = TextScreen::kColumns;

std::string SizeText(int columns, int rows) {
  return std::to_string(columns) + " x " + std::to_string(rows);
}

std::string WithSize(std::string line, const std::string& size) {
  size_t at = line.find("{}");
  if (at != std::string::npos) line.replace(at, 2, size);
  return line;
}

// The terminal declares colours as red, green and blue, and the setting does
// not keep the terminal's own.
bool DirectColourWanted(const TerminalCapabilities& caps) {
  return DirectColourDeclared(caps) && !TerminalPaletteSetting();
}

// Whether the driver sends a line feed as it is, without a carriage return.
bool LineFeedKeepsColumn(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) return false;
  return (modes.c_oflag & OPOST) == 0 || (modes.c_oflag & ONLCR) == 0;
}

}  // namespace

std::string TermName() {
  const char* term = std::getenv("TERM");
  return std::string("TERM=") + (term != nullptr ? term : "");
}

TerminalUnusable UnknownTerminal() {
  return TerminalUnusable("the game needs a terminal; " + TermName() + " is not one that can be used.");
}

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

std::string TerminalScreen::Encoded(std::string_view cp437) const {
  if (utf8_) return cp437::ToUtf8(cp437);
  static const EightBitGlyphs plain{std::string()};
  std::string out;
  for (char c : cp437) out += plain.Of(cp437::Glyph(static_cast<uint8_t>(c))).byte;
  return out;
}

void TerminalScreen::Start(std::FILE* in, std::FILE* out) {
  if (screen_ == nullptr)
    Open(in, out);
  else
    refresh();  // after endwin this restores the program's terminal modes
  output_.Open(outFd_);
  curs_set(0);
  ReadSize();
  if (painter_) return;
  if (!localeUtf8_) AskUtf8();
  StartPainter();
}

void TerminalScreen::Open(std::FILE* in, std::FILE* out) {
  outFd_ = fileno(out);
  userModesKnown_ = tcgetattr(outFd_, &userModes_) == 0;
  std::FILE* forNcurses = ncursesOutput_.Open(outFd_);
  screen_ = newterm(nullptr, forNcurses != nullptr ? forNcurses : out, in);  // enters the alternate screen
  if (screen_ == nullptr) throw UnknownTerminal();
  LeavePaletteAlone();
  raw();
  noecho();
  nonl();
  meta(stdscr, TRUE);
  keypad(stdscr, FALSE);
  leaveok(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  StartColours(DirectColourWanted(CapabilitiesOfTerminal()));
  // Until the screen has been suspended once, ncurses writes to the terminal
  // after every cursor move: a dozen small writes for one frame, which the
  // terminal may show half done. Suspended now, before anything is drawn,
  // every refresh goes out as one write. The terminal stays on the alternate
  // screen meanwhile: leaving it and coming back would show the user's screen
  // for a moment.
  WithoutAlternateScreenSwitch([] {
    endwin();
    refresh();
  });
}

// Asked now that the terminal is in raw mode, so that its answer comes
// without echo.
void TerminalScreen::AskUtf8() {
  output_.Write(Utf8Probe(CapabilitiesOfTerminal().cup));
  askedUtf8_ = true;
}

bool TerminalScreen::TakeUtf8Answer(const CursorReport& report) {
  std::optional<bool> utf8 = askedUtf8_ ? Utf8Answer(report) : std::nullopt;
  if (!utf8) return false;
  askedUtf8_ = false;
  if (*utf8 == utf8_) return false;
  utf8_ = *utf8;
  StartPainter();
  repaint_ = true;
  return true;
}

// The frame writer for what the terminal is: whether it takes UTF-8, whether
// it shows colours as red, green and blue, what its driver does to a line
// feed.
void TerminalScreen::StartPainter() {
  const TerminalCapabilities caps = CapabilitiesOfTerminal();
  TerminalTraits traits;
  traits.utf8 = utf8_;
  traits.directColour = colours_ == Palette::kColours16 && DirectColourWanted(caps);
  traits.lineFeedKeepsColumn = LineFeedKeepsColumn(outFd_);
  painter_.emplace(caps, traits);
}

void TerminalScreen::GiveBack() {
  if (!takenOver_) return;
  takenOver_ = false;
  // What the terminal has not read yet is the game's screen, cleared now: it
  // goes, so that a terminal that stopped reading has room for the way back.
  output_.DiscardUnread();
  // A blank alternate screen, cleared in the terminal's own colours: a terminal
  // that mixes some of its lines into the user's screen after a resize (tmux
  // does) mixes in nothing.
  HandOver();
  bkgdset(' ' | COLOR_PAIR(0));
  clear();
  refresh();
  repaint_ = true;
  endwin();
  // Cut off, ncurses gave the modes back to /dev/null.
  if (ncursesOutput_.Cut() && userModesKnown_) tcsetattr(outFd_, TCSANOW, &userModes_);
}

void TerminalScreen::ReadSize() {
  winsize ws{};
  if (ioctl(outFd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return;
  if (ws.ws_row != LINES || ws.ws_col != COLS) resizeterm(ws.ws_row, ws.ws_col);
}

void TerminalScreen::StartColours(bool direct) {
  colours_ = has_colors() && start_color() == OK ? PaletteFor(COLORS, COLOR_PAIRS) : Palette::kMono;
  // With colours as red, green and blue all 16 show, whatever the entry counts.
  if (colours_ == Palette::kColours8 && direct) colours_ = Palette::kColours16;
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
  int columns = COLS, lines = LINES;
  ReadSize();
  if (columns == COLS && lines == LINES) return;  // the terminal still shows all
  repaint_ = true;
  noticeShown_ = false;
}

bool TerminalScreen::Fits(int rows) const { return COLS >= kColumns && LINES >= rows; }

bool TerminalScreen::Paint(const TextScreen& model) {
  bool fits = Compose(model);
  Send();
  return fits;
}

bool TerminalScreen::Compose(const TextScreen& model) {
  int rows = model.Rows();
  if (!Fits(rows)) {
    if (!noticeShown_) ShowNotice(rows);
    return false;
  }
  painted_ = 0;
  if (rows != rows_) repaint_ = true;  // centred anew for the rows of a new mode
  rows_ = rows;
  if (!repaint_ && model.Generation() == generation_) return true;
  if (repaint_) {
    bkgdset(' ' | COLOR_PAIR(MarginPair()));  // the notice's background
    painter_->Repaint(COLS, LINES, MarginPair());
  }
  painted_ = painter_->Paint(model, mono_ ? Palette::kMono : colours_);
  generation_ = model.Generation();
  repaint_ = false;
  return true;
}

// Around the game's screen: black as the old monitor's border, or the
// terminal's own colours in the monochrome look.
int TerminalScreen::MarginPair() const {
  return mono_ || colours_ == Palette::kMono ? 0 : LookOf(0x00, colours_).pair;
}

// ncurses writes next: the terminal in its normal attributes, and whatever
// ncurses does to the cursor and the pen is not known here.
void TerminalScreen::HandOver() {
  painter_->HandOver();
  Send();
}

// The frame in one write, however the terminal takes it.
void TerminalScreen::Send() {
  std::string& bytes = painter_->Bytes();
  output_.Write(bytes);
  bytes.clear();
}

void TerminalScreen::ShowNotice(int rows) {
  const std::string lines[] = {
      WithSize(notice_[0], SizeText(kColumns, rows)),
      WithSize(notice_[1], SizeText(COLS, LINES)),
      notice_[2],
  };
  HandOver();
  erase();
  clearok(curscr, TRUE);  // the frames went past ncurses: it knows nothing shown
  int top = std::max(0, (LINES - 3) / 2);
  for (int i = 0; i < 3; ++i) {
    int left = std::max(0, (COLS - static_cast<int>(lines[i].size())) / 2);
    mvaddnstr(top + i, left, Encoded(lines[i]).c_str(), COLS - left);
  }
  refresh();
  noticeShown_ = true;
  repaint_ = true;
}

void TerminalScreen::Beep() { beep(); }

}  // namespace pc::term
