// The keyboard buffer of the terminal backend: raw bytes read from the
// terminal, decoded into the old key bytes, waiting to be read by the game.
#pragma once

#ifndef ZIRBELOT_PLATFORM_INTERNALS
#error "the terminal and audio internals belong to the platform layer; use platform/backend.h"
#endif

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

namespace pc::term {

class KeyInput {
 public:
  using Clock = std::chrono::steady_clock;

  // How long an unfinished sequence waits for the rest before a lone Esc
  // counts as the Esc key.
  static constexpr std::chrono::milliseconds kEscWait{25};

  explicit KeyInput(int fd);
  KeyInput(const KeyInput&) = delete;
  KeyInput& operator=(const KeyInput&) = delete;
  ~KeyInput();

  // Sleeps until the terminal sends something, a signal arrives, or the clock
  // reaches `deadline` (now or earlier: only look; time_point::max(): no
  // limit), then decodes what was read. The deadline is kept to the
  // microsecond by a timer of its own, not rounded to milliseconds.
  void PollUntil(Clock::time_point deadline);

  bool HasKey() const { return !keys_.empty(); }
  uint8_t TakeKey();

 private:
  // The poll() timeout for `deadline`: 0 to only look, else -1 with the timer
  // set to ring at the deadline (disarmed for no limit).
  int ArmTimer(Clock::time_point deadline);
  void ReadAvailable();
  void Decode(Clock::time_point now);

  int fd_;
  int timer_;                       // a timerfd on the monotonic clock, or -1
  std::string raw_;                 // bytes not decoded yet: an unfinished sequence
  Clock::time_point lastRead_{};    // when the last bytes arrived
  std::deque<uint8_t> keys_;
};

}  // namespace pc::term
