// The window backend: modes as the look of the picture, waits as waits for
// the window's events and the signal pipe, real clocks.
#include "platform/window/window_backend.h"

#include <SDL_events.h>

#include <algorithm>
#include <cstdio>

#include "platform/cp437.h"
#include "platform/picture/picture.h"
#include "platform/program.h"
#include "platform/process/signals.h"
#include "platform/window/key_table.h"

namespace pc {
namespace {

// The blink phase changes every 16 frames of the VGA's 70 Hz.
constexpr std::chrono::nanoseconds kBlinkHalf{16'000'000'000 / 70};

void WriteOut(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

WindowBackend::WindowBackend(std::unique_ptr<SpeakerDevice> speaker, int smallFontRows)
    : RealTimeBackend(std::move(speaker)), smallFontRows_(smallFontRows) {
  CatchSignals();
}

WindowBackend::~WindowBackend() {
  quiet_.Silence();
  speaker_.reset();  // closing the sound device may talk on stderr
  quiet_.Restore();
}

int WindowBackend::SetMode(uint16_t mode) {
  mode_ = mode;
  if (mode == kModeHost) {
    // The mode found at start: the shell's terminal, where the farewell goes.
    window_.Hide();
    visible_ = false;
    quiet_.Restore();
    return 25;
  }
  painter_.Invalidate();
  return mode == kModeSmallFont ? smallFontRows_ : 25;
}

const TextScreen& WindowBackend::WithPadLine(const TextScreen& model) {
  return pads_.On() ? padLine_.Over(model, pads_.Seated()) : model;
}

void WindowBackend::Present(const TextScreen& screen) {
  model_ = &screen;
  shown_ = &WithPadLine(screen);
  // The first present comes before the game sets its text mode: the black
  // screen of the delay measurement, shown at once.
  if (!opened_) {
    opened_ = true;
    quiet_.Silence();
    window_.Show();
    visible_ = true;
  }
  Attend();
  Paint();
}

// Between presents only an uncovered or resized window, or a blink phase that
// changed while a blinking cell is shown, needs painting.
bool WindowBackend::PaintDue() const {
  if (repaint_) return true;
  return shown_ != nullptr && BlinkPhase() != blinkPainted_ && picture::AnyBlinking(*shown_);
}

void WindowBackend::Paint() {
  if (!visible_ || shown_ == nullptr || mode_ == kModeHost) return;
  SDL_Surface* surface = window_.Surface();
  if (surface == nullptr) return;
  int64_t start = trace_.Stamp();
  repaint_ = false;
  blinkPainted_ = BlinkPhase();
  const std::vector<SDL_Rect>& rects = painter_.Paint(*shown_, mode_ == kModeMono, blinkPainted_, *surface);
  int64_t writing = trace_.Stamp();
  window_.Present(rects);
  if (!rects.empty()) trace_.Present(start, trace_.Stamp(), painter_.Painted(), writing);
}

bool WindowBackend::BlinkPhase() const {
  return picture::BlinkOn(
      static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count()));
}

WindowBackend::Clock::time_point WindowBackend::NextBlink() const {
  if (!visible_ || shown_ == nullptr || mode_ == kModeHost || !picture::AnyBlinking(*shown_))
    return Clock::time_point::max();
  auto since = Clock::now() - start_;
  return start_ + (since / kBlinkHalf + 1) * kBlinkHalf + std::chrono::milliseconds(1);
}

void WindowBackend::HostText(std::string_view cp437) { WriteOut(cp437::ToUtf8(cp437)); }
void WindowBackend::HostLineBreak() { WriteOut("\n"); }
void WindowBackend::Bell() { WriteOut("\a"); }

bool WindowBackend::KeyWaiting() {
  Attend();
  if (!keys_.HasKey() && Idle()) WaitUntil(Clock::now() + kIdleSleep, true);
  return Looked(keys_.HasKey());
}

void WindowBackend::WaitUntil(Clock::time_point deadline, bool forKey) {
  for (;;) {
    Attend();
    if (forKey && keys_.HasKey()) return;
    if (Clock::now() >= deadline) return;
    window_.WaitUntil(std::min({deadline, NextBlink(), forKey ? pads_.NextLook() : Clock::time_point::max()}));
  }
}

void WindowBackend::Attend() {
  if (int sig = TakeEndSignal()) throw Interrupted{sig};
  if (TakeSuspend()) StopHere();
  TakeResize();  // a terminal's size is nothing to the window
  TakeEvents();
  // A pad that came or went shows on the pads' line at once.
  if (pads_.TakeSeatsChanged() && model_ != nullptr) {
    shown_ = &WithPadLine(*model_);
    repaint_ = true;
  }
  if (closing_ && mode_ != kModeHost) {
    closing_ = false;
    throw WindowClosed{};
  }
  if (PaintDue()) Paint();
}

void WindowBackend::KeepKey(std::string_view key) {
  if (key.empty()) return;
  trace_.KeyIn(trace_.Stamp());
  keys_.Keep(key);
}

void WindowBackend::TakeEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT:
        closing_ = true;
        break;
      case SDL_KEYDOWN: {
        win::KeyDown key = win::FromKeyDown(e.key.keysym.sym, e.key.keysym.mod);
        if (key.toggleFull) window_.ToggleFullScreen();
        KeepKey(key.bytes);
        break;
      }
      case SDL_TEXTINPUT:
        for (uint8_t k : win::FromText(e.text.text)) KeepKey(std::string_view(reinterpret_cast<char*>(&k), 1));
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            closing_ = true;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            visible_ = false;
            LookedAway(keys_, ReadingKey());
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            LookedAway(keys_, ReadingKey());
            break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            visible_ = true;
            painter_.Invalidate();
            repaint_ = true;
            break;
          default:
            break;
        }
        break;
      default:
        pads_.Take(e, keys_);
        break;
    }
  }
}

}  // namespace pc
