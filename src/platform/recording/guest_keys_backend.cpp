// The host's keys and the guests' keys, one key at a time.
#include "platform/recording/guest_keys_backend.h"

namespace pc::rec {

bool GuestKeysBackend::KeyWaiting() {
  channel_.Pump();
  // The host's backend is asked every time: it notices signals and the end
  // of its terminal or window there.
  bool host = inner_.KeyWaiting();
  if (rest_ == Source::Host) return host;
  if (rest_ == Source::Guest) return true;
  return host || channel_.Keys().HasKey();
}

uint8_t GuestKeysBackend::Take(Source from) {
  uint8_t key = from == Source::Host ? inner_.ReadKeyByte() : channel_.Keys().TakeKey();
  rest_ = rest_ == Source::None && key == 0 ? from : Source::None;
  return key;
}

uint8_t GuestKeysBackend::ReadKeyByte() {
  if (rest_ != Source::None) return Take(rest_);
  for (;;) {
    channel_.Pump();
    if (inner_.KeyWaiting()) return Take(Source::Host);
    if (channel_.Keys().HasKey()) return Take(Source::Guest);
  }
}

void GuestKeysBackend::Delay(uint16_t ms) {
  inner_.Delay(ms);
  channel_.Pump();
}

}  // namespace pc::rec
