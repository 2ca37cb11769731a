// An opt-in timing log of the backends for play, for measuring the game's
// pace and output from outside: ZIRBELOT_TRACE=file writes one line per wait,
// per look for a key and per present, with times in nanoseconds on the
// monotonic clock. Without the variable nothing is opened and each note is one test; a
// file that cannot be opened is refused at once (BadSetting).
//
//   D <ms> <start> <end>      a delay: requested milliseconds, real start and end
//   K <at> <found>            a look for a key: 1 when one was waiting
//   P <start> <end> <cells> <write>
//                             a present: the cells it drew (0: nothing new),
//                             and when the write of its frame began
//   T <at> <hz>               a change of the speaker (0: silence)
//   I <at>                    a key came in (the window: a key-down event was taken)
#pragma once

#include "platform/machine/internals_only.h"

#include <cstdint>
#include <cstdio>

namespace pc {

class Trace {
 public:
  Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;
  ~Trace();

  // Nanoseconds on the monotonic clock while the trace is on, else 0.
  int64_t Stamp() const { return out_ != nullptr ? Now() : 0; }

  void Delay(uint16_t ms, int64_t start, int64_t end);
  void KeyLook(int64_t at, bool found);
  void Present(int64_t start, int64_t end, int cells, int64_t write);
  // Whether some of the log could not be written (a full disk, /dev/full).
  bool Lost() const;
  void Tone(int64_t at, uint16_t hz);
  void KeyIn(int64_t at);

 private:
  static int64_t Now();

  std::FILE* out_ = nullptr;
};

}  // namespace pc
