// The timing log: a buffered file, written as the notes come and closed at the end.
#include "platform/process/trace.h"

#include <cinttypes>
#include <ctime>

#include "platform/settings.h"

namespace pc {

// A null out_ means the trace is off; each note below tests it, so callers need no check of their
// own.
Trace::Trace() : out_(FileSetting("ZIRBELOT_TRACE", "w")) {}

Trace::~Trace() {
  if (out_ != nullptr) std::fclose(out_);
}

// Flushes first, since a full disk may show only when the buffered bytes go out; ferror then
// catches a write that failed earlier, which a later flush alone need not report.
bool Trace::Lost() const { return out_ != nullptr && (std::fflush(out_) != 0 || std::ferror(out_) != 0); }

int64_t Trace::Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Widened before the multiplication, so that a 32-bit time_t cannot overflow: 2 s and 5 ns give
  // 2000000005.
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void Trace::Delay(uint16_t ms, int64_t start, int64_t end) {
  if (out_ != nullptr) std::fprintf(out_, "D %u %" PRId64 " %" PRId64 "\n", ms, start, end);
}

void Trace::KeyLook(int64_t at, bool found) {
  if (out_ != nullptr) std::fprintf(out_, "K %" PRId64 " %d\n", at, found ? 1 : 0);
}

void Trace::Present(int64_t start, int64_t end, int cells, int64_t write) {
  if (out_ != nullptr)
    std::fprintf(out_, "P %" PRId64 " %" PRId64 " %d %" PRId64 "\n", start, end, cells, write);
}

// RealTimeBackend::Tone notes this before it calls the speaker, so the time excludes what the
// device takes.
void Trace::Tone(int64_t at, uint16_t hz) {
  if (out_ != nullptr) std::fprintf(out_, "T %" PRId64 " %u\n", at, hz);
}

void Trace::KeyIn(int64_t at) {
  if (out_ != nullptr) std::fprintf(out_, "I %" PRId64 "\n", at);
}

}  // namespace pc
