// The page's keyboard buffer: like the old keyboard's it holds 15 keys, an
// extended key (0 and its scan code) counting as one; keys that come while it
// is full are dropped.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

namespace pc::web {

class KeyBuffer {
 public:
  static constexpr int kTypeAhead = 15;

  // The bytes of one key (one byte, or 0 and a scan code); false when the
  // buffer is full and the key is dropped.
  bool Push(std::string_view key);
  bool Empty() const { return bytes_.empty(); }
  // The next byte; the buffer must not be empty.
  uint8_t Take();

 private:
  std::deque<uint8_t> bytes_;
  std::deque<uint8_t> sizes_;  // the bytes of each key still (partly) held
};

}  // namespace pc::web
