// Playing a record back, event by event.
#include "platform/recording/replay_backend.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace pc::rec {
namespace {

// The signals the game records: those that end it in order.
bool IsRecordedSignal(int sig) { return std::find(kEndSignals.begin(), kEndSignals.end(), sig) != kEndSignals.end(); }

// The scan codes the terminal gives for extended keys (F1 3Bh to Delete 53h).
bool IsScanCode(uint8_t code) { return code >= 0x3B && code <= 0x53; }

// How often a replay that catches up looks at the other backend (for Ctrl-C,
// a resize, the guest's keys): a look for a key that found nothing too often
// sleeps a little, which a replay without delays must not pay every time.
constexpr auto kLookWhileBehind = std::chrono::milliseconds(20);
// The clock itself is read only at every so many of the replay's calls: they
// come a few microseconds apart, and reading it at each one was a tenth of
// the catching up.
constexpr unsigned kCallsPerClockRead = 64;

bool IsTime(const TimeOfDay& t) { return t.hour < 24 && t.minute < 60 && t.second < 60 && t.hundredth < 100; }

}  // namespace

// Marks an end that comes from the other backend and not from the record. From then on stopped_
// makes the methods use that backend alone, and the record is no longer read. Ends thrown by
// SignalHere do not pass through here and leave stopped_ as it is.
template <typename F>
auto ReplayBackend::Outside(F&& call) {
  try {
    return call();
  } catch (const Interrupted&) {
    stopped_ = true;
    throw;
  } catch (const WindowClosed&) {
    stopped_ = true;
    throw;
  }
}

ReplayBackend::ReplayBackend(Backend& out, std::vector<uint8_t> record)
    : out_(out), reader_(std::move(record)), start_(ReadStart(reader_)) {
  ScanEnd();
}

ReplayBackend::ReplayBackend(Backend& out, LiveSource& live) : out_(out), reader_({}), live_(&live) {
  reader_.GrowWith([](void* self, std::vector<uint8_t>& bytes) { return static_cast<ReplayBackend*>(self)->Grow(bytes); },
                  this);
  behind_ = true;
  start_ = ReadStart(reader_);
}

bool ReplayBackend::Grow(std::vector<uint8_t>& bytes) {
  for (;;) {
    std::size_t had = bytes.size();
    bool open = live_->Take(bytes);
    if (bytes.size() > had) return true;
    if (!open || !waitForMore_) return false;
    AttendOutside();
    live_->Wait();
  }
}

void ReplayBackend::AttendOutside() {
  Outside([&] { Attend(); });
}

void ReplayBackend::Attend() {
  if (live_ == nullptr) return;
  while (out_.KeyWaiting()) {
    std::string key(1, static_cast<char>(out_.ReadKeyByte()));
    if (key[0] == 0) key += static_cast<char>(out_.ReadKeyByte());
    live_->Key(key);
  }
}

bool ReplayBackend::LookNow() {
  if (!behind_ || stopped_) return true;
  if (++callsUnclocked_ < kCallsPerClockRead) return false;
  callsUnclocked_ = 0;
  auto now = std::chrono::steady_clock::now();
  if (now < nextLook_) return false;
  nextLook_ = now + kLookWhileBehind;
  return true;
}

void ReplayBackend::CheckBehind() {
  if (live_ == nullptr) return;
  bool was = behind_;
  behind_ = live_->Behind(reader_.Position());
  if (was && !behind_) out_.Tone(tone_);
  if (!was && behind_) out_.Tone(0);
}

void ReplayBackend::Tone(uint16_t hz) {
  tone_ = hz;
  if (!behind_ || stopped_) out_.Tone(hz);
}

// The closing event sits at the very end; find it without disturbing the reader.
void ReplayBackend::ScanEnd() {
  // The scan moves a copy, so reader_ stays where it is. Only RecordEnds is caught below: a broken
  // number or a refused value in the closing event makes the constructor fail.
  RecordReader scan = reader_;
  try {
    while (!scan.AtEnd()) {
      auto tag = static_cast<Tag>(scan.Byte());
      if (scan.SkipPayload(tag)) continue;
      if (tag == Tag::End) end_ = scan.End();
      return;
    }
  } catch (const RecordEnds&) {
    // A record cut short has no closing event; the replay stops where it ends.
  }
}

OutOfStep ReplayBackend::Lost(const std::string& what) const {
  return OutOfStep("the replay is out of step at byte " + std::to_string(reader_.Position()) + ": " + what);
}

void ReplayBackend::SignalAfterWait() {
  // The host's game may go on for long without asking the platform anything
  // (delays only); a signal in the wait that just ended has come by now, as
  // the host's wait began before this one.
  waitForMore_ = false;
  try {
    SignalHere();
  } catch (...) {
    waitForMore_ = true;
    throw;
  }
  waitForMore_ = true;
}

// Throws the recorded end of the game if it is the next event, and otherwise returns without
// moving the reader. The answers left in noKeys_ come before it in the record, so they must be
// used up first.
void ReplayBackend::SignalHere() {
  if (noKeys_ == 0 && reader_.PeekTag() == Tag::Closed) {
    reader_.Byte();
    throw WindowClosed{};
  }
  if (noKeys_ == 0 && reader_.PeekTag() == Tag::Signal) {
    reader_.Byte();
    int sig = reader_.Byte();
    if (!IsRecordedSignal(sig)) throw reader_.Refused("signal " + std::to_string(sig));
    throw Interrupted{sig};
  }
}

void ReplayBackend::Expect(Tag tag, const char* what) {
  // The recorder ends a run of "no key" answers before any other event.
  if (noKeys_ > 0) throw Lost(std::string("the game asks for ") + what + " where the record says no key is waiting");
  SignalHere();
  auto next = reader_.PeekTag();
  if (!next) throw RecordEnds(Lost(std::string("the game asks for ") + what + ", but the record ends there").what());
  if (next != tag) throw Lost(std::string("the game asks for ") + what);
  reader_.Byte();
}

int ReplayBackend::SetMode(uint16_t mode) {
  if (stopped_) return out_.SetMode(mode);
  Expect(Tag::Mode, "a text mode");
  uint16_t recorded = reader_.Byte();
  // The low byte was taken by the statement before, which fixes the order of the two reads.
  recorded = static_cast<uint16_t>(recorded | reader_.Byte() << 8);
  int rows = reader_.Byte();
  if (recorded != mode) throw Lost("the game sets another text mode than the record");
  // Both checks on the record come before out_.SetMode, so a record that does not fit leaves the
  // screen's mode alone.
  if (!ModeGivesRows(mode, rows)) throw reader_.Refused(std::to_string(rows) + " rows for text mode " + std::to_string(mode));
  int shown = out_.SetMode(mode);
  if (mode != kModeHost && shown < rows)
    throw OutOfStep("the record needs " + std::to_string(rows) + " rows but the screen has " +
                    std::to_string(shown));
  mode_ = mode;
  // The game gets the recorded number of rows even when the screen has more: with 25 recorded and
  // 50 shown it is told 25.
  return rows;
}

void ReplayBackend::Present(const TextScreen& screen) {
  if (mode_ != kModeHost) lastGameScreen_.Keep(screen);
  if (!stopped_) CheckBehind();
  if (behind_ && !stopped_) {
    if (LookNow()) AttendOutside();
  } else {
    Outside([&] { out_.Present(screen); });
  }
  if (!stopped_) SignalAfterWait();
}

bool ReplayBackend::KeyWaiting() {
  if (stopped_) return out_.KeyWaiting();
  // The other backend is asked too, only so that it notices Ctrl-C and the
  // signals that end the replay; what it answers is not the game's.
  if (LookNow()) {
    Outside([&] {
      if (out_.KeyWaiting()) Attend();
    });
  }
  if (noKeys_ > 0) {
    --noKeys_;
    return false;
  }
  SignalHere();
  auto next = reader_.PeekTag();
  if (next == Tag::NoKeys) {
    reader_.Byte();
    noKeysAt_ = reader_.Position();
    noKeys_ = reader_.Count(kMostNoKeys, "\"no key\" answers in one run");
    if (noKeys_ == 0) throw Lost("an empty run of answers in the record");
    --noKeys_;
    return false;
  }
  Expect(Tag::KeyReady, "whether a key is waiting");
  return true;
}

uint8_t ReplayBackend::ReadKeyByte() {
  if (stopped_) return out_.ReadKeyByte();
  Expect(Tag::Key, "a key");
  uint8_t key = reader_.Byte();
  if (extended_ && !IsScanCode(key)) throw reader_.Refused("the scan code " + std::to_string(key));
  extended_ = !extended_ && key == 0;
  return key;
}

void ReplayBackend::Delay(uint16_t ms) {
  if (!stopped_) CheckBehind();
  Outside([&] {
    if (!behind_ || stopped_) out_.Delay(ms);
    if (LookNow()) Attend();
  });
  if (stopped_) return;
  SignalAfterWait();
  // Where the recorder wrote the open run out, the run has ended.
  if (delays_.Add(ms) && noKeys_ > 0)
    throw RecordReader::RefusedAt(noKeysAt_, "a run of \"no key\" answers that goes on past a second of delays");
}

TimeOfDay ReplayBackend::Now() {
  if (stopped_) return out_.Now();
  Expect(Tag::Time, "the time of day");
  TimeOfDay t;
  t.hour = reader_.Byte();
  t.minute = reader_.Byte();
  t.second = reader_.Byte();
  t.hundredth = reader_.Byte();
  if (!IsTime(t)) throw reader_.Refused("a time of day that no clock shows");
  return t;
}

uint32_t ReplayBackend::Seed() {
  if (stopped_) return out_.Seed();
  Expect(Tag::Seed, "the random seed");
  // Every 32-bit value is a possible seed, so there is no range to check here, unlike in Now.
  return reader_.U32();
}

}  // namespace pc::rec
