// The keyboard buffer of the terminal backend: raw bytes read from the
// terminal, decoded into the old key bytes, waiting to be read by the game.
// Like the old keyboard's buffer it holds 15 keys; keys that come while it is
// full are dropped, so a paste cannot pile up a backlog that drives the game.
#pragma once

#include "platform/internals_only.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <deque>
#include <string>
#include <string_view>

namespace pc::term {

class KeyInput {
 public:
  using Clock = std::chrono::steady_clock;

  // How long an unfinished sequence waits for the rest before a lone Esc
  // counts as the Esc key.
  static constexpr std::chrono::milliseconds kEscWait{25};
  // The keys the buffer holds; an extended key (0 and its scan code) is one.
  static constexpr int kTypeAhead = 15;

  KeyInput();
  KeyInput(const KeyInput&) = delete;
  KeyInput& operator=(const KeyInput&) = delete;

  // Reads keys from `fd` from now on (-1: from nowhere).
  void Listen(int fd) { fd_ = fd; }

  // Sleeps until the terminal sends something, a signal arrives, or the clock
  // reaches `deadline` (now or earlier: only look; time_point::max(): no
  // limit), then decodes what was read: one system call, the deadline kept
  // to the nanosecond, not rounded to milliseconds.
  void PollUntil(Clock::time_point deadline);

  bool HasKey() const { return !keys_.empty(); }
  uint8_t TakeKey();

 private:
  // The ppoll() timeout for `deadline`, kept in `left`: none for no limit,
  // zero to only look.
  static const timespec* TimeLeft(Clock::time_point deadline, timespec& left);
  void ReadAvailable();
  void Decode(Clock::time_point now);
  void Keep(std::string_view key);

  int fd_ = -1;
  std::string raw_;                 // bytes not decoded yet: an unfinished sequence
  Clock::time_point lastRead_{};    // when the last bytes arrived
  std::deque<uint8_t> keys_;
  int keyCount_ = 0;                // whole keys in keys_
  bool midExtended_ = false;        // the 0 of an extended key was taken, its scan code not
};

}  // namespace pc::term
