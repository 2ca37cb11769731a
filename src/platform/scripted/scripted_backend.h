// platform/scripted/   a backend: scripted keys and a virtual clock, for tests.
//
// The backend for tests: keys from a script, a virtual clock that a delay
// advances at once, a log of speaker changes with their virtual times, a fixed
// seed, and a transcript of what the program writes to the user's terminal.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace pc {

// The program waited for a key that the script does not hold.
struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ToneChange {
  uint64_t atMs;
  uint16_t hz;  // 0 = silence
  bool operator==(const ToneChange&) const = default;
};

// Two-byte sequences of extended keys, for building scripts.
std::string Ext(uint8_t scanCode);

class ScriptedBackend : public Backend {
 public:
  // `smallFontRows` is what the 8 x 8 font mode gives: 25, 43 or 50.
  explicit ScriptedBackend(int smallFontRows = 50, uint32_t seed = 1);

  // Key bytes that become available now, or at a virtual time.
  void Keys(std::string_view bytes);
  void KeysAt(uint64_t atMs, std::string_view bytes);
  // A signal that arrives at the program's next wait.
  void InterruptAtNextWait(int signal) { pendingSignal_ = signal; }
  // Called at every wait, before the backend answers (for tests that look at
  // the state in the middle of a run).
  void OnWait(std::function<void()> hook) { onWait_ = std::move(hook); }
  // Virtual milliseconds the program may wait with an empty script before the
  // run ends with ScriptExhausted.
  void SetIdleLimitMs(uint64_t ms) { idleLimitMs_ = ms; }
  void SetClock(uint64_t msSinceMidnight) { nowMs_ = msSinceMidnight; }
  void SetSmallFontRows(int rows) { smallFontRows_ = rows; }

  uint64_t NowMs() const { return nowMs_; }
  const std::vector<ToneChange>& Tones() const { return tones_; }
  void ClearTones() { tones_.clear(); }
  uint16_t CurrentTone() const { return tone_; }
  const std::string& Transcript() const { return transcript_; }
  int Bells() const { return bells_; }
  std::size_t KeysLeft() const { return keys_.size(); }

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
  uint32_t Seed() override { return seed_; }

 private:
  struct Key {
    uint64_t atMs;
    uint8_t byte;
  };
  void Wait();
  void IdleCheck();

  int smallFontRows_;
  uint32_t seed_;
  uint16_t mode_ = kModeHost;
  uint64_t nowMs_ = 12ull * 3600 * 1000;
  uint64_t idleSinceMs_ = 0;
  bool idle_ = false;
  uint64_t idleLimitMs_ = 3600ull * 1000;
  std::deque<Key> keys_;
  std::vector<ToneChange> tones_;
  uint16_t tone_ = 0;
  std::string transcript_;
  int bells_ = 0;
  int pendingSignal_ = 0;
  std::function<void()> onWait_;
};

}  // namespace pc
