// The reading of keys, the speaker and the delays of the backends for play.
#include "platform/realtime/real_time_backend.h"

namespace pc {
namespace {

// KeyWaiting calls in a row that find nothing before each further one sleeps.
constexpr int kIdleLooksBeforeSleep = 100;

}  // namespace

uint8_t RealTimeBackend::ReadKeyByte() {
  struct Reading {
    bool& flag;
    explicit Reading(bool& f) : flag(f) { flag = true; }
    ~Reading() { flag = false; }
  } reading(readingKey_);
  WaitUntil(Clock::time_point::max(), true);
  idleLooks_ = 0;
  delays_.Break();  // the user's time, not a delay's
  return TakeKey();
}

void RealTimeBackend::Tone(uint16_t hz) {
  trace_.Tone(trace_.Stamp(), hz);
  speaker_->Tone(hz);
}

void RealTimeBackend::Delay(uint16_t ms) {
  int64_t start = trace_.Stamp();
  Clock::time_point deadline = delays_.Deadline(ms);
  WaitUntil(deadline, false);
  delays_.Ended(deadline);
  idleLooks_ = 0;
  trace_.Delay(ms, start, trace_.Stamp());
}

bool RealTimeBackend::Idle() const { return idleLooks_ >= kIdleLooksBeforeSleep; }

bool RealTimeBackend::Looked(bool found) {
  idleLooks_ = found ? 0 : idleLooks_ + 1;
  trace_.KeyLook(trace_.Stamp(), found);
  return found;
}

}  // namespace pc
