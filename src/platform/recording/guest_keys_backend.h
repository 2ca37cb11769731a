// The host's backend while its game is streamed: everything goes to the
// backend it wraps, and the keys of the guests who play come in beside the
// host's own, as if typed at the same keyboard, a whole key at a time.
#pragma once

#include <cstdint>

#include "platform/recording/forwarding_backend.h"
#include "platform/recording/stream_channel.h"

namespace pc::rec {

class GuestKeysBackend : public ForwardingBackend {
 public:
  GuestKeysBackend(Backend& inner, StreamChannel& channel) : ForwardingBackend(inner), channel_(channel) {}

  bool KeyWaiting() override;
  uint8_t ReadKeyByte() override;
  void Delay(uint16_t ms) override;

 private:
  // Where the second byte of an extended key comes from.
  enum class Source { None, Host, Guest };
  uint8_t Take(Source from);

  StreamChannel& channel_;
  Source rest_ = Source::None;
};

}  // namespace pc::rec
