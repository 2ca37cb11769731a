// The page's keyboard buffer.
#include "platform/web/key_buffer.h"

namespace pc::web {

bool KeyBuffer::Push(std::string_view key) {
  if (key.empty() || sizes_.size() >= kTypeAhead) return false;
  for (char b : key) bytes_.push_back(static_cast<uint8_t>(b));
  sizes_.push_back(static_cast<uint8_t>(key.size()));
  return true;
}

uint8_t KeyBuffer::Take() {
  const uint8_t byte = bytes_.front();
  bytes_.pop_front();
  // The front entry counts the oldest key's unread bytes: an extended key goes from 2 to 1, then
  // its entry goes and frees a place.
  if (--sizes_.front() == 0) sizes_.pop_front();
  return byte;
}

}  // namespace pc::web
