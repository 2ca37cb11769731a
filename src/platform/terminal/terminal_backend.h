// platform/terminal/   a backend: the game in a terminal.
//
// The backend for play: the game's screen on the terminal (ncursesw), keys
// decoded from what the terminal sends and the game pads' keys, the speaker
// it is handed, and real time. The user's terminal is given back on every way out.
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
#include "platform/terminal/key_input.h"
#include "platform/terminal/terminal_device.h"
#include "platform/terminal/terminal_screen.h"

namespace pc {

using term::TerminalUnusable;

// The exit code when the terminal cannot show the game (none, or one that
// cannot move the cursor or clear the screen).
inline constexpr int kExitTerminalUnusable = 3;

class TerminalBackend : public RealTimeBackend {
 public:
  // `speaker`: the sound device it plays through; `notice`: the notice while
  // the terminal is too small, in the game's language.
  TerminalBackend(std::unique_ptr<SpeakerDevice> speaker, term::SizeNotice notice);
  ~TerminalBackend() override;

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
  // At every wait: a signal that ends the game throws Interrupted, a resize
  // repaints everything.
  void Attend();
  // The screen to show for the game's: with the pads' line when it is due.
  const TextScreen& WithPadLine(const TextScreen& model);
  void AttendPads();
  void WaitUntil(Clock::time_point deadline, bool forKey) override;
  uint8_t TakeKey() override { return input_.TakeKey(); }
  void TakeOver();
  void AwaitUtf8Answer();
  // Passes a cursor position report on to the screen; whether it asks for a
  // repaint.
  bool TakeUtf8Answer();
  void GiveBack();
  void Suspend();
  void RefuseKeysAtStart();

  uint16_t mode_ = kModeHost;
  term::TerminalDevice device_;
  term::TerminalScreen screen_;
  term::KeyInput input_;
  QuietStderr quiet_;
  pads::SdlPads pads_;
  ctl::PadLineOverlay padLine_;
  const TextScreen* model_ = nullptr;  // the game's screen model, once presented
  const TextScreen* shown_ = nullptr;  // what shows it: the model, or it with the pads' line
  bool gameShown_ = false;  // a screen of a text mode was shown once
};

}  // namespace pc
