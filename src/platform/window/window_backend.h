// platform/window/     a backend: the game in a window of its own.
//
// The backend of the game's own window: the screen as the VGA showed it,
// keys as the BIOS gave them and the game pads' keys, the speaker it is
// handed, and real time. Closing the window asks the game to end in order
// (WindowClosed); a window that loses the focus or is minimised during a
// round presses the game's pause key.
#pragma once

#include "platform/machine/internals_only.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/controllers/pad_line.h"
#include "platform/pads/sdl_pads.h"
#include "platform/process/quiet_stderr.h"
#include "platform/realtime/real_time_backend.h"
#include "platform/audio/speaker_device.h"
#include "platform/keys/type_ahead.h"
#include "platform/window/sdl_window.h"
#include "platform/window/window_painter.h"

namespace pc {

using win::WindowUnusable;

// The exit code when no window can be opened.
inline constexpr int kExitWindowUnusable = 3;

class WindowBackend : public RealTimeBackend {
 public:
  // Opens the window (hidden until the first present); throws WindowUnusable.
  // `smallFontRows` is what the 8 x 8 font mode gives: 50 rows of the VGA's
  // 400-line mode, or 43 of its 350-line mode.
  WindowBackend(std::unique_ptr<SpeakerDevice> speaker, int smallFontRows);
  ~WindowBackend() override;

  int SetMode(uint16_t mode) override;
  uint16_t CurrentMode() const override { return mode_; }
  void Present(const TextScreen& screen) override;
  void HostText(std::string_view cp437) override;
  void HostLineBreak() override;
  void Bell() override;
  bool KeyWaiting() override;

  // The screen last shown (with the pads' line when it is due), for tests.
  const TextScreen* ShownScreen() const { return shown_; }

 private:
  // At every wait: the signals and the window's events; a window that was
  // resized or uncovered, or a blink phase that changed, is painted anew.
  void Attend();
  void TakeEvents();
  void KeepKey(std::string_view key);
  // The screen to show for the game's: with the pads' line when it is due.
  const TextScreen& WithPadLine(const TextScreen& model);
  void Paint();
  bool PaintDue() const;
  bool BlinkPhase() const;
  // The next change of the blink phase, when a blinking cell is shown.
  Clock::time_point NextBlink() const;
  void WaitUntil(Clock::time_point deadline, bool forKey) override;
  uint8_t TakeKey() override { return keys_.TakeKey(); }

  const int smallFontRows_;
  uint16_t mode_ = kModeHost;
  QuietStderr quiet_;
  win::SdlWindow window_;  // after the trace: a trace file that fails is refused first
  win::WindowPainter painter_;
  pads::SdlPads pads_;
  ctl::PadLineOverlay padLine_;
  TypeAhead keys_;
  const Clock::time_point start_ = Clock::now();  // the blink's time line
  const TextScreen* model_ = nullptr;  // the game's screen model, once presented
  const TextScreen* shown_ = nullptr;  // what shows it: the model, or it with the pads' line
  bool opened_ = false;    // the window was shown once
  bool visible_ = false;   // shown, not minimised or hidden
  bool closing_ = false;   // the user closed the window
  bool repaint_ = false;   // the window was uncovered or resized since the last paint
  bool blinkPainted_ = true;  // the blink phase of the last paint
};

}  // namespace pc
