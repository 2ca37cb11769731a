// Fuzz target: a game record of any bytes is played back headless without a
// fault and without holding the machine: it ends as recorded, or stops with
// its message. The waits of one replay are bounded, so that a record whose
// game only waits ends too.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "frame/game_records.h"
#include "platform/scripted/scripted_backend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  pc::ScriptedBackend out(50, 0);
  out.SetIdleLimitMs(UINT64_MAX);
  long waits = 0;
  out.OnWait([&] {
    if (++waits > 1'000'000) throw pc::ScriptExhausted("the replay waits too long");
  });
  try {
    zirbelot::RunReplay(out, std::vector<uint8_t>(data, data + size));
  } catch (const std::exception&) {
    // A message for the user: what the target looks for are faults.
  }
  return 0;
}
