// platform/realtime/   real clocks, delays on one time line, the play backends' base.
//
// What the backends for play in real time share: the speaker they are handed,
// the timing trace, delays on one time line, and the count of looks for a key
// that found nothing. Each backend keeps its own waiting and key source.
#pragma once

#include "platform/machine/internals_only.h"

#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/backend.h"
#include "platform/realtime/real_time.h"
#include "platform/audio/speaker_device.h"
#include "platform/process/trace.h"

namespace pc {

class RealTimeBackend : public Backend {
 public:
  uint8_t ReadKeyByte() override;
  void Tone(uint16_t hz) override;
  void Delay(uint16_t ms) override;
  TimeOfDay Now() override { return LocalTimeOfDay(); }
  uint32_t Seed() override { return ClockSeed(); }

  // Whether the timing trace (ZIRBELOT_TRACE) could not be written in full.
  bool TraceLost() const { return trace_.Lost(); }

 protected:
  using Clock = std::chrono::steady_clock;

  // How long a look for a key sleeps once the looks are Idle.
  static constexpr std::chrono::milliseconds kIdleSleep{1};

  explicit RealTimeBackend(std::unique_ptr<SpeakerDevice> speaker) : speaker_(std::move(speaker)) {}

  // Sleeps until `deadline`, or until a key is there when `forKey` is set.
  virtual void WaitUntil(Clock::time_point deadline, bool forKey) = 0;
  // The next byte of the keys that came; one is there.
  virtual uint8_t TakeKey() = 0;

  // Whether KeyWaiting found nothing so often in a row that its next look
  // sleeps kIdleSleep, so a loop that only asks for a key does not spin a CPU.
  bool Idle() const;
  // Counts and traces a look of KeyWaiting; returns whether it `found` a key.
  bool Looked(bool found);
  // Whether the game waits in ReadKeyByte: it stands still until a key comes.
  bool ReadingKey() const { return readingKey_; }

  std::unique_ptr<SpeakerDevice> speaker_;
  Trace trace_;  // before each backend's own parts: a bad trace file is refused first

 private:
  DelayLine delays_;
  int idleLooks_ = 0;  // KeyWaiting calls in a row that found nothing
  bool readingKey_ = false;
};

}  // namespace pc
