// The terminal backend: modes as taking the terminal over and giving it back,
// waits as poll() on the terminal and the signal pipe, real clocks.
#include "platform/terminal/terminal_backend.h"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

#include "platform/audio/open_speaker.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "platform/terminal/signals.h"

namespace pc {
namespace {

// KeyWaiting calls in a row that find nothing before each further one sleeps a
// millisecond, so a loop that only asks for a key does not spin a CPU.
constexpr int kIdleLooksBeforeSleep = 100;
constexpr std::chrono::milliseconds kIdleSleep{1};

// The most a delay is shortened by to make up for the one before.
constexpr std::chrono::milliseconds kMostMadeUp{2};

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

TerminalBackend::TerminalBackend(term::SizeNotice notice) {
  TerminalPaletteSetting();  // checked now, taken when the terminal is
  screen_.SetLocaleUtf8(UseUtf8Locale());
  screen_.SetSizeNotice(std::move(notice));
  term::CatchSignals();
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
  try {
    screen_.TakeOver(device_.In(), device_.Out());
  } catch (...) {
    quiet_.Restore();
    throw;
  }
  Speaker();  // opened now, so that the first tone does not wait for the device
}

void TerminalBackend::GiveBack() {
  if (!screen_.TakenOver()) return;
  screen_.GiveBack();
  quiet_.Restore();
}

void TerminalBackend::Present(const TextScreen& screen) {
  shown_ = &screen;
  Attend();
  // The first present comes before the game sets its text mode: the black
  // screen of the delay measurement, shown at once.
  if (!device_.IsOpen()) TakeOver();
  if (!screen_.TakenOver()) return;
  int64_t start = trace_.Stamp();
  // While the terminal is too small the game waits: nothing happens unseen.
  // Only the delay measurement goes on behind the notice, so that it measures
  // the delay and not the user.
  while (!screen_.Compose(screen)) {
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
    input_.PollUntil(idleLooks_ < kIdleLooksBeforeSleep ? Clock::time_point::min() : Clock::now() + kIdleSleep);
    Attend();
  }
  idleLooks_ = input_.HasKey() ? 0 : idleLooks_ + 1;
  trace_.KeyLook(trace_.Stamp(), input_.HasKey());
  return input_.HasKey();
}

uint8_t TerminalBackend::ReadKeyByte() {
  WaitUntil(Clock::time_point::max(), true);
  idleLooks_ = 0;
  overslept_ = Clock::duration::zero();  // the user's time, not a delay's
  return input_.TakeKey();
}

void TerminalBackend::Tone(uint16_t hz) {
  trace_.Tone(trace_.Stamp(), hz);
  Speaker().Tone(hz);
}

// Each wait wakes a little after its deadline. Delays that follow each other
// (the steps of a sound, a tick after its sound, tick after tick) keep to one
// time line: a delay is shorter by what the one before overslept, so the
// wake-up lag of many short delays does not add up to a late tick. What is
// made up is capped: a stall (the machine busy, the program stopped) is not.
void TerminalBackend::Delay(uint16_t ms) {
  int64_t start = trace_.Stamp();
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms) - overslept_;
  WaitUntil(deadline, false);
  overslept_ = std::clamp<Clock::duration>(Clock::now() - deadline, Clock::duration::zero(), kMostMadeUp);
  idleLooks_ = 0;
  trace_.Delay(ms, start, trace_.Stamp());
}

void TerminalBackend::Attend() {
  if (int sig = term::TakeEndSignal()) throw Interrupted{sig};
  bool repaint = term::TakeResize();
  if (term::TakeSuspend()) {
    Suspend();
    repaint = true;
  }
  if (!repaint) return;
  screen_.Resized();
  // Repainted at once, also while the game waits for a key.
  if (screen_.TakenOver() && shown_ != nullptr) screen_.Paint(*shown_);
}

// Ctrl-Z or SIGTSTP: the user's terminal back while the program is stopped,
// the game's screen drawn anew when the shell continues it.
void TerminalBackend::Suspend() {
  bool wasTaken = screen_.TakenOver();
  GiveBack();
  term::StopHere();
  if (wasTaken) TakeOver();
}

void TerminalBackend::WaitUntil(Clock::time_point deadline, bool forKey) {
  for (;;) {
    Attend();
    if (forKey && input_.HasKey()) return;
    if (Clock::now() >= deadline) return;
    input_.PollUntil(deadline);
  }
}

TimeOfDay TerminalBackend::Now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  TimeOfDay t;
  t.hour = static_cast<uint8_t>(local.tm_hour);
  t.minute = static_cast<uint8_t>(local.tm_min);
  t.second = static_cast<uint8_t>(local.tm_sec);
  t.hundredth = static_cast<uint8_t>(ts.tv_nsec / 10'000'000);
  return t;
}

// ZIRBELOT_SEED fixes the seed for a game that can be played again alike.
uint32_t TerminalBackend::Seed() {
  if (std::optional<uint32_t> fixed = SeedSetting()) return *fixed;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<uint32_t>(ts.tv_sec) * 1'000'003u ^ static_cast<uint32_t>(ts.tv_nsec);
}

SpeakerDevice& TerminalBackend::Speaker() {
  if (!speaker_) {
    bool wasQuiet = screen_.TakenOver();
    quiet_.Silence();
    speaker_ = OpenSpeakerDevice();
    if (!wasQuiet) quiet_.Restore();
  }
  return *speaker_;
}

}  // namespace pc
