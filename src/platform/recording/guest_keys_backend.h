// The host's backend while its game is streamed: everything goes to the
// backend it wraps, and the keys of the guests who play come in beside the
// host's own, as if typed at the same keyboard, a whole key at a time.
#pragma once

#include <cstdint>

#include "platform/backend.h"
#include "platform/recording/stream_channel.h"
#include "platform/text_screen.h"

namespace pc::rec {

class GuestKeysBackend : public Backend {
 public:
  GuestKeysBackend(Backend& inner, StreamChannel& channel) : inner_(inner), channel_(channel) {}

  int SetMode(uint16_t mode) override { return inner_.SetMode(mode); }
  uint16_t CurrentMode() const override { return inner_.CurrentMode(); }
  void Present(const TextScreen& screen) override { inner_.Present(screen); }
  void HostText(std::string_view cp437) override { inner_.HostText(cp437); }
  void HostLineBreak() override { inner_.HostLineBreak(); }
  void Bell() override { inner_.Bell(); }
  bool KeyWaiting() override;
  uint8_t ReadKeyByte() override;
  void Tone(uint16_t hz) override { inner_.Tone(hz); }
  void Delay(uint16_t ms) override;
  TimeOfDay Now() override { return inner_.Now(); }
  uint32_t Seed() override { return inner_.Seed(); }

 private:
  // Where the second byte of an extended key comes from.
  enum class Source { None, Host, Guest };
  uint8_t Take(Source from);

  Backend& inner_;
  StreamChannel& channel_;
  Source rest_ = Source::None;
};

}  // namespace pc::rec
