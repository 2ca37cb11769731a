// The game's screen on a real terminal: ncursesw takes the terminal over and
// gives it back and shows the notice while the terminal is too small; the
// frames, the changed cells of the screen model centred, are written by the
// game's own frame writer in one write each.
#pragma once

#include "platform/machine/internals_only.h"

#include <array>
#include <cstdint>
#include <termios.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/terminal/cell_look.h"
#include "platform/terminal/frame_painter.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/ncurses_output.h"
#include "platform/terminal/terminal_output.h"
#include "platform/text_screen.h"

struct screen;

namespace pc::term {

// There is no terminal to take over, or it cannot show the game at all.
struct TerminalUnusable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// "TERM=..." as the environment says, for the messages that refuse a terminal.
std::string TermName();
// The refusal of a terminal that TERM names and terminfo does not know.
TerminalUnusable UnknownTerminal();

// The three lines shown while the terminal is too small, in the game's
// language, as CP437 text: "{}" in the first stands for the size the game
// needs, in the second for the size the terminal has ("80 x 25").
using SizeNotice = std::array<std::string, 3>;

class TerminalScreen {
 public:
  static constexpr int kMinRows = 25;

  TerminalScreen() = default;
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;
  ~TerminalScreen();

  // Whether the user's locale says UTF-8; where it does not, the terminal is
  // asked at the first take-over, and takes UTF-8 until it answers otherwise.
  void SetLocaleUtf8(bool utf8) { localeUtf8_ = utf8; }
  // Whether the terminal was asked and has not answered yet.
  bool AwaitsUtf8Answer() const { return askedUtf8_; }
  // Takes a cursor position report the terminal sent: when it is the answer
  // and the terminal is not what was taken, the glyphs are its from the next
  // Paint on, which draws everything. Returns whether that repaint is due.
  bool TakeUtf8Answer(const CursorReport& report);
  void SetSizeNotice(SizeNotice notice) { notice_ = std::move(notice); }
  // CP437 text in the terminal's encoding: UTF-8, or plain stand-ins for an
  // 8-bit terminal.
  std::string Encoded(std::string_view cp437) const;

  // The alternate screen, raw keys without echo, no cursor, on the terminal
  // that `in` and `out` lead to. Throws TerminalUnusable when ncurses cannot
  // use it.
  void TakeOver(std::FILE* in, std::FILE* out);
  // Back to the user's own screen and terminal modes, their lines untouched.
  void GiveBack();
  bool TakenOver() const { return takenOver_; }

  // The terminal's rows as found at the last take-over or resize.
  int Lines() const;
  // Monochrome (the mono mode) or in the terminal's colours.
  void SetMono(bool mono);
  // Re-reads the terminal's size; the next Paint draws everything when it
  // changed.
  void Resized();
  // Whether the terminal shows `rows` rows of 80 columns.
  bool Fits(int rows) const;
  // Draws the cells that changed since the last call: Compose, then Send.
  bool Paint(const TextScreen& model);
  // Puts the cells that changed since the last call into the frame, not
  // written yet. Returns false, with the notice drawn instead, while the
  // terminal is too small for the screen.
  bool Compose(const TextScreen& model);
  // Writes the frame composed in one write; nothing when nothing changed.
  void Send();
  // The cells the last Compose drew (0 when nothing had changed).
  int Painted() const { return painted_; }
  void Beep();

 private:
  void Start(std::FILE* in, std::FILE* out);
  void Open(std::FILE* in, std::FILE* out);
  void AskUtf8();
  void StartPainter();
  void ReadSize();
  // `direct`: the colours go out as red, green and blue.
  void StartColours(bool direct);
  int MarginPair() const;
  void HandOver();
  void ShowNotice(int rows);

  ::screen* screen_ = nullptr;
  int outFd_ = -1;  // the terminal's descriptor
  TerminalOutput output_;
  NcursesOutput ncursesOutput_;
  termios userModes_{};  // the terminal's modes before the game took it
  bool userModesKnown_ = false;
  std::optional<FramePainter> painter_;
  bool takenOver_ = false;
  Palette colours_ = Palette::kMono;  // what the terminal can show
  bool mono_ = false;
  bool localeUtf8_ = true;
  bool utf8_ = true;  // the terminal takes UTF-8
  bool askedUtf8_ = false;
  SizeNotice notice_{"{}", "{}", ""};
  int rows_ = 0;  // of the screen model last drawn
  bool repaint_ = true;
  bool noticeShown_ = false;
  uint64_t generation_ = 0;
  int painted_ = 0;
};

}  // namespace pc::term
