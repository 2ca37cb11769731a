// A backend that passes everything through to another one and writes every
// value the game receives into a record (see record_format.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/recording/record_format.h"
#include "platform/text_screen.h"

namespace pc::rec {

class RecordingBackend : public Backend {
 public:
  // Records into `out`; `params`, the current state of `files` and the
  // `language` of the game's texts go first. Throws RecordLost when they
  // cannot be written.
  RecordingBackend(Backend& inner, std::FILE* out, const std::vector<std::string>& params,
                   const std::vector<std::string>& files, const std::string& language);
  // The closing event: exit code, last game screen and the files as they are now.
  void Finish(int exitCode);
  // Whether everything so far reached the record file.
  bool Good() const { return writer_.Good(); }

  int SetMode(uint16_t mode) override;
  uint16_t CurrentMode() const override { return inner_.CurrentMode(); }
  void Present(const TextScreen& screen) override;
  void HostText(std::string_view cp437) override { inner_.HostText(cp437); }
  void HostLineBreak() override { inner_.HostLineBreak(); }
  void Bell() override { inner_.Bell(); }
  bool KeyWaiting() override;
  uint8_t ReadKeyByte() override;
  void Tone(uint16_t hz) override { inner_.Tone(hz); }
  void Delay(uint16_t ms) override;
  TimeOfDay Now() override;
  uint32_t Seed() override;

 private:
  void Event(Tag tag);
  void FlushNoKeys();
  // Runs a wait of the inner backend; a signal out of it is recorded too.
  template <typename F>
  auto Guarded(F&& wait);

  Backend& inner_;
  RecordWriter writer_;
  std::vector<std::string> files_;
  uint64_t noKeys_ = 0;
  DelaySecond delays_;
  TextScreen lastGameScreen_;
};

}  // namespace pc::rec
