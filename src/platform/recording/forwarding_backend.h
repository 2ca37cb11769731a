// A backend that stands in front of another: every service goes through to
// the backend it wraps, and a subclass overrides only what it adds on the way
// (the recorder, the guests' keys).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/backend.h"
#include "platform/text_screen.h"

namespace pc::rec {

class ForwardingBackend : public Backend {
 public:
  explicit ForwardingBackend(Backend& inner) : inner_(inner) {}

  int SetMode(uint16_t mode) override { return inner_.SetMode(mode); }
  uint16_t CurrentMode() const override { return inner_.CurrentMode(); }
  void Present(const TextScreen& screen) override { inner_.Present(screen); }
  void HostText(std::string_view cp437) override { inner_.HostText(cp437); }
  void HostLineBreak() override { inner_.HostLineBreak(); }
  void Bell() override { inner_.Bell(); }
  bool KeyWaiting() override { return inner_.KeyWaiting(); }
  uint8_t ReadKeyByte() override { return inner_.ReadKeyByte(); }
  void Tone(uint16_t hz) override { inner_.Tone(hz); }
  void Delay(uint16_t ms) override { inner_.Delay(ms); }
  TimeOfDay Now() override { return inner_.Now(); }
  uint32_t Seed() override { return inner_.Seed(); }
  void TakeSharedFiles() override { inner_.TakeSharedFiles(); }
  void GiveSharedFiles() override { inner_.GiveSharedFiles(); }

 protected:
  Backend& inner_;
};

}  // namespace pc::rec
