// The keyboard buffer of the terminal backend: raw bytes read from the
// terminal, decoded into the old key bytes, waiting to be read by the game.
#pragma once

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

  explicit KeyInput(int fd) : fd_(fd) {}

  // Sleeps until the terminal sends something, a signal arrives, or
  // `timeoutMs` has passed (0: only look; negative: no limit), then decodes
  // what was read.
  void Poll(int timeoutMs);

  bool HasKey() const { return !keys_.empty(); }
  uint8_t TakeKey();

 private:
  void ReadAvailable();
  void Decode(Clock::time_point now);

  int fd_;
  std::string raw_;                 // bytes not decoded yet: an unfinished sequence
  Clock::time_point lastRead_{};    // when the last bytes arrived
  std::deque<uint8_t> keys_;
};

}  // namespace pc::term
