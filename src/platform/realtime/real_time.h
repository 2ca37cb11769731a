// The real clocks every backend for play shares: the time of day, the seed
// drawn from the clock, and the time line that delays following each other
// keep to.
#pragma once

#include "platform/machine/internals_only.h"

#include <chrono>
#include <cstdint>
#include <ctime>

#include "platform/backend.h"

namespace pc {

TimeOfDay LocalTimeOfDay();
// ZIRBELOT_SEED when it is set, else a value drawn from the clock.
uint32_t ClockSeed();

// The ppoll() timeout until `deadline`, kept in `left`: none for
// time_point::max() (no limit), zero for a deadline that has passed (only look).
const timespec* TimeLeft(std::chrono::steady_clock::time_point deadline, timespec& left);

// Each wait wakes a little after its deadline. Delays that follow each other
// (the steps of a sound, a tick after its sound, tick after tick) keep to one
// time line: a delay is shorter by what the one before overslept, so the
// wake-up lag of many short delays does not add up to a late tick. What is
// made up is capped: a stall (the machine busy, the program stopped) is not.
class DelayLine {
 public:
  using Clock = std::chrono::steady_clock;

  // When a delay of `ms` that starts now ends.
  Clock::time_point Deadline(uint16_t ms) const;
  // The delay with that deadline is over.
  void Ended(Clock::time_point deadline);
  // A wait for the user came between: nothing to make up.
  void Break() { overslept_ = Clock::duration::zero(); }

 private:
  Clock::duration overslept_{};
};

}  // namespace pc
