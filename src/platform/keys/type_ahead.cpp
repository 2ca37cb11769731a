// The 15-key buffer.
#include "platform/keys/type_ahead.h"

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
  if (k == 0 && !midExtended_) {
    midExtended_ = true;
  } else {
    midExtended_ = false;
    --keys_;
  }
  return k;
}

}  // namespace pc
