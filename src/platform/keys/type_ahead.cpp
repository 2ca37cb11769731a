// The 15-key buffer.
#include "platform/keys/type_ahead.h"

#include "platform/keyboard.h"

namespace pc {

bool TypeAhead::Keep(std::string_view key) {
  if (key.empty() || keys_ >= kKeys) return false;
  bytes_.insert(bytes_.end(), key.begin(), key.end());
  ++keys_;
  return true;
}

uint8_t TypeAhead::TakeKey() {
  uint8_t k = bytes_.front();
  bytes_.pop_front();
  // A 0 opens an extended key, so the count waits for the second byte: 0 then 72 lowers keys_
  // once, at the 72. A 0 straight after that first 0 is the scan code.
  if (k == 0 && !midExtended_) {
    midExtended_ = true;
  } else {
    midExtended_ = false;
    --keys_;
  }
  return k;
}

void LookedAway(TypeAhead& keys, bool readingKey) {
  const uint8_t pause = CurrentPauseKey();
  if (pause != 0 && !readingKey) keys.Keep(std::string_view(reinterpret_cast<const char*>(&pause), 1));
}

}  // namespace pc
