// The terminal backend: modes as taking the terminal over and giving it back,
// waits as poll() on the terminal and the signal pipe, real clocks.
#include "platform/terminal/terminal_backend.h"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "platform/cp437.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "platform/process/signals.h"
#include "platform/terminal/utf8_probe.h"

namespace pc {
namespace {

constexpr uint8_t kEsc = 0x1B;

// ncurses works in UTF-8, whatever the user's locale says; only the
// character type is taken from the locale, so numbers keep their form.
// Returns whether the user's locale said UTF-8.
bool UseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return true;
  std::setlocale(LC_CTYPE, "C.UTF-8");
  return false;
}

int SmallFontRows(int terminalRows) { return terminalRows >= 50 ? 50 : terminalRows >= 43 ? 43 : 25; }

void WriteOut(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

TerminalBackend::TerminalBackend(std::unique_ptr<SpeakerDevice> speaker, term::SizeNotice notice)
    : RealTimeBackend(std::move(speaker)) {
  TerminalPaletteSetting();  // checked now, taken when the terminal is
  screen_.SetLocaleUtf8(UseUtf8Locale());
  screen_.SetSizeNotice(std::move(notice));
  CatchSignals();
}

TerminalBackend::~TerminalBackend() {
  GiveBack();
  quiet_.Silence();
  speaker_.reset();  // closing the sound device may talk on stderr as well
  quiet_.Restore();
}

int TerminalBackend::SetMode(uint16_t mode) {
  if (mode == kModeHost) {
    GiveBack();
    mode_ = mode;
    return term::TerminalScreen::kMinRows;
  }
  TakeOver();
  screen_.Resized();  // a screen of new rows: drawn anew, centred for them
  mode_ = mode;
  screen_.SetMono(mode == kModeMono);
  return mode == kModeSmallFont ? SmallFontRows(screen_.Lines()) : term::TerminalScreen::kMinRows;
}

void TerminalBackend::TakeOver() {
  if (screen_.TakenOver()) return;
  device_.Open();
  input_.Listen(device_.InFd());
  quiet_.Silence();
  bool askedBefore = screen_.AwaitsUtf8Answer();
  try {
    screen_.TakeOver(device_.In(), device_.Out());
  } catch (...) {
    quiet_.Restore();
    throw;
  }
  if (!askedBefore && screen_.AwaitsUtf8Answer()) AwaitUtf8Answer();
}

// The terminal was asked whether it takes UTF-8: its answer is waited for,
// up to a second, before the first glyph goes out; keys typed meanwhile are
// kept. An answer that comes later still counts (TakeUtf8Answer at every wait).
void TerminalBackend::AwaitUtf8Answer() {
  const Clock::time_point deadline = Clock::now() + term::kUtf8AnswerWait;
  while (screen_.AwaitsUtf8Answer() && !EndSignalPending() && Clock::now() < deadline) {
    input_.PollUntil(deadline);
    TakeUtf8Answer();
  }
}

bool TerminalBackend::TakeUtf8Answer() {
  std::optional<term::CursorReport> report = input_.TakeCursorReport();
  return report && screen_.TakeUtf8Answer(*report);
}

void TerminalBackend::GiveBack() {
  if (!screen_.TakenOver()) return;
  screen_.GiveBack();
  quiet_.Restore();
}

const TextScreen& TerminalBackend::WithPadLine(const TextScreen& model) {
  return pads_.On() ? padLine_.Over(model, pads_.Seated()) : model;
}

void TerminalBackend::Present(const TextScreen& screen) {
  model_ = &screen;
  shown_ = &WithPadLine(screen);
  Attend();
  // The first present comes before the game sets its text mode: the black
  // screen of the delay measurement, shown at once.
  if (!device_.IsOpen()) TakeOver();
  if (!screen_.TakenOver()) return;
  int64_t start = trace_.Stamp();
  // While the terminal is too small the game waits: nothing happens unseen.
  // Only the delay measurement goes on behind the notice, so that it measures
  // the delay and not the user.
  while (!screen_.Compose(*shown_)) {
    if (mode_ == kModeHost) return;
    if (!gameShown_) RefuseKeysAtStart();
    input_.PollUntil(Clock::time_point::max());
    Attend();
  }
  if (mode_ != kModeHost) gameShown_ = true;
  int64_t writing = trace_.Stamp();
  screen_.Send();
  trace_.Present(start, trace_.Stamp(), screen_.Painted(), writing);
}

// Before the game has shown its screen, the notice is all the user sees of
// it: Esc ends the program there, other keys are not meant for the game.
void TerminalBackend::RefuseKeysAtStart() {
  while (input_.HasKey())
    if (input_.TakeKey() == kEsc) throw ProgramExit{0};
}

void TerminalBackend::HostText(std::string_view cp437) {
  if (!screen_.TakenOver()) WriteOut(screen_.Encoded(cp437));
}

void TerminalBackend::HostLineBreak() {
  if (!screen_.TakenOver()) WriteOut("\n");
}

void TerminalBackend::Bell() {
  if (screen_.TakenOver())
    screen_.Beep();
  else
    WriteOut("\a");
}

bool TerminalBackend::KeyWaiting() {
  Attend();
  // A key read before (of a paste, or of a sequence) answers without a look.
  if (!input_.HasKey()) {
    input_.PollUntil(Idle() ? Clock::now() + kIdleSleep : Clock::time_point::min());
    Attend();
  }
  return Looked(input_.HasKey());
}

void TerminalBackend::Attend() {
  if (int sig = TakeEndSignal()) throw Interrupted{sig};
  AttendPads();
  bool repaint = TakeResize();
  if (TakeSuspend()) {
    Suspend();
    repaint = true;
  }
  if (TakeUtf8Answer()) repaint = true;
  if (!repaint) return;
  screen_.Resized();
  // Repainted at once, also while the game waits for a key.
  if (screen_.TakenOver() && shown_ != nullptr) screen_.Paint(*shown_);
}

// The pads' keys join the terminal's; a pad that came or went shows on the
// pads' line at once, also while the game waits for a key.
void TerminalBackend::AttendPads() {
  pads_.Pump(input_.Buffer());
  if (!pads_.TakeSeatsChanged() || model_ == nullptr) return;
  shown_ = &WithPadLine(*model_);
  if (screen_.TakenOver() && gameShown_ && mode_ != kModeHost) screen_.Paint(*shown_);
}

// Ctrl-Z or SIGTSTP: the user's terminal back while the program is stopped,
// the game's screen drawn anew when the shell continues it.
void TerminalBackend::Suspend() {
  bool wasTaken = screen_.TakenOver();
  GiveBack();
  StopHere();
  if (wasTaken) TakeOver();
}

void TerminalBackend::WaitUntil(Clock::time_point deadline, bool forKey) {
  for (;;) {
    Attend();
    if (forKey && input_.HasKey()) return;
    if (Clock::now() >= deadline) return;
    input_.PollUntil(forKey ? std::min(deadline, pads_.NextLook()) : deadline);
  }
}

}  // namespace pc
