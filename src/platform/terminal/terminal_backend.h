// The backend for play: the game's screen on the terminal (ncursesw), keys
// decoded from what the terminal sends, the speaker it is handed, and real
// time. The user's terminal is given back on every way out.
#pragma once

#include "platform/internals_only.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/backend.h"
#include "platform/real_time.h"
#include "platform/speaker_device.h"
#include "platform/terminal/key_input.h"
#include "platform/quiet_stderr.h"
#include "platform/terminal/terminal_device.h"
#include "platform/terminal/terminal_screen.h"
#include "platform/trace.h"

namespace pc {

using term::TerminalUnusable;

// The exit code when the terminal cannot show the game (none, or one that
// cannot move the cursor or clear the screen).
inline constexpr int kExitTerminalUnusable = 3;

class TerminalBackend : public Backend {
 public:
  explicit TerminalBackend(std::unique_ptr<SpeakerDevice> speaker);
  ~TerminalBackend() override;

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
  TimeOfDay Now() override;
  uint32_t Seed() override;

  // Whether the timing trace (ZIRBELOT_TRACE) could not be written in full.
  bool TraceLost() const { return trace_.Lost(); }

 private:
  using Clock = std::chrono::steady_clock;

  // At every wait: a signal that ends the game throws Interrupted, a resize
  // repaints everything.
  void Attend();
  // Sleeps until `deadline`, or until a key is there when `forKey` is set.
  void WaitUntil(Clock::time_point deadline, bool forKey);
  void TakeOver();
  void GiveBack();
  void Suspend();
  void RefuseKeysAtStart();

  uint16_t mode_ = kModeHost;
  term::TerminalDevice device_;
  term::TerminalScreen screen_;
  term::KeyInput input_;
  QuietStderr quiet_;
  std::unique_ptr<SpeakerDevice> speaker_;
  Trace trace_;
  const TextScreen* shown_ = nullptr;  // the screen model, once presented
  int idleLooks_ = 0;  // KeyWaiting calls in a row that found nothing
  DelayLine delays_;
  bool gameShown_ = false;  // a screen of a text mode was shown once
};

}  // namespace pc
