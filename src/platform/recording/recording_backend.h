// A backend that passes everything through to another one and writes every
// value the game receives into a record (see record_format.h). A live record
// (a game stream) is flushed at every present, with the open run of "no key"
// answers once time has passed or the screen changed, so that whoever follows
// it can replay the game up to what the host sees.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/recording/forwarding_backend.h"
#include "platform/recording/last_game_screen.h"
#include "platform/recording/record_format.h"
#include "platform/text_screen.h"

namespace pc::rec {

class RecordingBackend : public ForwardingBackend {
 public:
  // Records into `out`; `params`, the current state of `files` and the
  // `language` of the game's texts go first. Throws RecordLost when they
  // cannot be written.
  RecordingBackend(Backend& inner, std::FILE* out, const std::vector<std::string>& params,
                   const std::vector<std::string>& files, const std::string& language, bool live = false);
  // The closing event: exit code, last game screen and the files as they are now.
  void Finish(int exitCode);
  // Whether everything so far reached the record file.
  bool Good() const { return writer_.Good(); }

  int SetMode(uint16_t mode) override;
  void Present(const TextScreen& screen) override;
  bool KeyWaiting() override;
  uint8_t ReadKeyByte() override;
  void Delay(uint16_t ms) override;
  TimeOfDay Now() override;
  uint32_t Seed() override;

 private:
  void Event(Tag tag);
  void FlushNoKeys();
  // Runs a wait of the inner backend; a signal out of it is recorded too.
  template <typename F>
  auto Guarded(F&& wait);

  RecordWriter writer_;
  std::vector<std::string> files_;
  uint64_t noKeys_ = 0;
  DelaySecond delays_;
  LastGameScreen lastGameScreen_;
  bool live_;
  bool delayed_ = false;  // a delay passed since the last present of a live record
  TextScreen streamed_;   // the screen at that present
};

}  // namespace pc::rec
