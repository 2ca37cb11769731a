// The scripted backend: deterministic, instant, and loud about running dry.
#include "platform/scripted/scripted_backend.h"

#include "platform/cp437.h"

namespace pc {

// Keys wait in a queue with the virtual time each becomes available, and time moves only when the
// program delays or reads a key that lies ahead. Key checks, key reads and delays first pass
// through one wait step, which runs the test's hook and then raises a pending signal, so a hook
// can set a signal for that same wait.
std::string Ext(uint8_t scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

ScriptedBackend::ScriptedBackend(int smallFontRows, uint32_t seed)
    : smallFontRows_(smallFontRows), seed_(seed) {}

void ScriptedBackend::Keys(std::string_view bytes) { KeysAt(0, bytes); }

void ScriptedBackend::KeysAt(uint64_t atMs, std::string_view bytes) {
  for (char b : bytes) keys_.push_back(Key{atMs, static_cast<uint8_t>(b)});
}

int ScriptedBackend::SetMode(uint16_t mode) {
  mode_ = mode;
  return mode == kModeSmallFont ? smallFontRows_ : 25;
}

void ScriptedBackend::Present(const TextScreen&) {}

void ScriptedBackend::HostText(std::string_view cp437) { transcript_ += cp437::ToUtf8(cp437); }

void ScriptedBackend::HostLineBreak() { transcript_ += '\n'; }

void ScriptedBackend::Bell() { ++bells_; }

void ScriptedBackend::Wait() {
  if (onWait_) onWait_();
  if (pendingSignal_ != 0) {
    int s = pendingSignal_;
    // Cleared before the throw, so the signal is raised once and the program can go on waiting
    // afterwards.
    pendingSignal_ = 0;
    throw Interrupted{s};
  }
}

void ScriptedBackend::IdleCheck() {
  if (!keys_.empty()) {
    idle_ = false;
    return;
  }
  // The first look at an empty queue only notes the time; a later one throws once more than the
  // limit has passed. A queued key, even one not yet due, ends the count.
  if (!idle_) {
    idle_ = true;
    idleSinceMs_ = nowMs_;
  } else if (nowMs_ - idleSinceMs_ > idleLimitMs_) {
    throw ScriptExhausted("the program kept waiting for keys after the script ran out");
  }
}

bool ScriptedBackend::KeyWaiting() {
  Wait();
  IdleCheck();
  return !keys_.empty() && keys_.front().atMs <= nowMs_;
}

uint8_t ScriptedBackend::ReadKeyByte() {
  Wait();
  if (keys_.empty()) throw ScriptExhausted("the program waits for a key but the script is empty");
  Key k = keys_.front();
  keys_.pop_front();
  if (k.atMs > nowMs_) nowMs_ = k.atMs;  // a blocking read waits for the key
  return k.byte;
}

void ScriptedBackend::Tone(uint16_t hz) {
  tone_ = hz;
  tones_.push_back(ToneChange{nowMs_, hz});
}

void ScriptedBackend::Delay(uint16_t ms) {
  Wait();
  nowMs_ += ms;
  IdleCheck();
}

TimeOfDay ScriptedBackend::Now() {
  // Wraps at midnight. From noon, 1234 ms later is 43201234, which gives 12:00:01 and 23
  // hundredths.
  uint64_t day = nowMs_ % (24ull * 3600 * 1000);
  TimeOfDay t;
  t.hour = static_cast<uint8_t>(day / 3600000);
  t.minute = static_cast<uint8_t>(day / 60000 % 60);
  t.second = static_cast<uint8_t>(day / 1000 % 60);
  t.hundredth = static_cast<uint8_t>(day / 10 % 100);
  return t;
}

}  // namespace pc
