// The backend of the game's own window: the screen as the VGA showed it,
// keys as the BIOS gave them, the speaker it is handed, and real time.
// Closing the window asks the game to end in order (WindowClosed).
#pragma once

#include "platform/internals_only.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/backend.h"
#include "platform/quiet_stderr.h"
#include "platform/real_time.h"
#include "platform/speaker_device.h"
#include "platform/trace.h"
#include "platform/type_ahead.h"
#include "platform/window/sdl_window.h"
#include "platform/window/window_painter.h"

namespace pc {

using win::WindowUnusable;

// The exit code when no window can be opened.
inline constexpr int kExitWindowUnusable = 3;

class WindowBackend : public Backend {
 public:
  // Opens the window (hidden until the first present); throws WindowUnusable.
  explicit WindowBackend(std::unique_ptr<SpeakerDevice> speaker);
  ~WindowBackend() override;

  int SetMode(uint16_t mode) override;
  uint16_t CurrentMode() const override { return mode_; }
  void Present(const TextScreen& screen) override;
  void HostText(std::string_view cp437) override;
  void HostLineBreak() override;
  void Bell() override;
  bool KeyWaiting() override;
  uint8_t ReadKeyByte() override;
  void Tone(uint16_t hz) override;
  void Delay(uint16_t ms) override;
  TimeOfDay Now() override { return LocalTimeOfDay(); }
  uint32_t Seed() override { return ClockSeed(); }

  // Whether the timing trace (ZIRBELOT_TRACE) could not be written in full.
  bool TraceLost() const { return trace_.Lost(); }

 private:
  using Clock = std::chrono::steady_clock;

  // At every wait: the signals and the window's events; a window that was
  // resized or uncovered, or a blink phase that changed, is painted anew.
  void Attend();
  void TakeEvents();
  void KeepKey(std::string_view key);
  void Paint();
  bool BlinkPhase() const;
  // The next change of the blink phase, when a blinking cell is shown.
  Clock::time_point NextBlink() const;
  // Sleeps until `deadline`, or until a key is there when `forKey` is set.
  void WaitUntil(Clock::time_point deadline, bool forKey);

  uint16_t mode_ = kModeHost;
  std::unique_ptr<SpeakerDevice> speaker_;
  QuietStderr quiet_;
  Trace trace_;  // before the window: a trace file that fails is refused first
  win::SdlWindow window_;
  win::WindowPainter painter_;
  TypeAhead keys_;
  DelayLine delays_;
  const Clock::time_point start_ = Clock::now();  // the blink's time line
  const TextScreen* shown_ = nullptr;  // the screen model, once presented
  bool opened_ = false;    // the window was shown once
  bool visible_ = false;   // shown, not minimised or hidden
  bool closing_ = false;   // the user closed the window
  int idleLooks_ = 0;      // KeyWaiting calls in a row that found nothing
};

}  // namespace pc
