// The real clocks: time of day, seed, wait deadlines.
#include "platform/realtime/real_time.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include "platform/settings.h"

namespace pc {
namespace {

// The most a delay is shortened by to make up for the one before.
constexpr std::chrono::milliseconds kMostMadeUp{2};

}  // namespace

TimeOfDay LocalTimeOfDay() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  TimeOfDay t;
  t.hour = static_cast<uint8_t>(local.tm_hour);
  t.minute = static_cast<uint8_t>(local.tm_min);
  t.second = static_cast<uint8_t>(local.tm_sec);
  t.hundredth = static_cast<uint8_t>(ts.tv_nsec / 10'000'000);
  return t;
}

// ZIRBELOT_SEED fixes the seed for a game that can be played again alike.
uint32_t ClockSeed() {
  if (std::optional<uint32_t> fixed = SeedSetting()) return *fixed;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<uint32_t>(ts.tv_sec) * 1'000'003u ^ static_cast<uint32_t>(ts.tv_nsec);
}

const timespec* TimeLeft(std::chrono::steady_clock::time_point deadline, timespec& left) {
  using Clock = std::chrono::steady_clock;
  if (deadline == Clock::time_point::max()) return nullptr;
  auto now = Clock::now();
  // Compared first: time_point::min() less now does not fit a duration.
  auto ns = deadline <= now ? 0 : std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now).count();
  left = {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  return &left;
}

DelayLine::Clock::time_point DelayLine::Deadline(uint16_t ms) const {
  return Clock::now() + std::chrono::milliseconds(ms) - overslept_;
}

void DelayLine::Ended(Clock::time_point deadline) {
  overslept_ = std::clamp<Clock::duration>(Clock::now() - deadline, Clock::duration::zero(), kMostMadeUp);
}

}  // namespace pc
