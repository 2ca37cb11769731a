// The keyboard of the terminal backend: raw bytes read from the terminal,
// decoded into the old key bytes, waiting in the 15-key buffer to be read by
// the game.
#pragma once

#include "platform/machine/internals_only.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <optional>
#include <utility>

#include "platform/keys/type_ahead.h"
#include "platform/terminal/key_decoder.h"

namespace pc::term {

class KeyInput {
 public:
  using Clock = std::chrono::steady_clock;

  // How long an unfinished sequence waits for the rest before a lone Esc
  // counts as the Esc key.
  static constexpr std::chrono::milliseconds kEscWait{25};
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

  bool HasKey() const { return keys_.HasKey(); }
  // The buffer, for the keys of other sources (the pads).
  TypeAhead& Buffer() { return keys_; }
  uint8_t TakeKey() { return keys_.TakeKey(); }
  // The last cursor position report the terminal sent since the last call.
  std::optional<CursorReport> TakeCursorReport() { return std::exchange(report_, std::nullopt); }

 private:
  void ReadAvailable();
  void Decode(Clock::time_point now);
  void Keep(std::string_view key);

  int fd_ = -1;
  std::string raw_;                 // bytes not decoded yet: an unfinished sequence
  Clock::time_point lastRead_{};    // when the last bytes arrived
  TypeAhead keys_;
  std::optional<CursorReport> report_;
};

}  // namespace pc::term
