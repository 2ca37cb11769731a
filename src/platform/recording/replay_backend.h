// A backend that plays a record back: the game gets exactly the values it got
// when the record was made, while screen, sound and delays go to another
// backend (the terminal at the recorded pace, or a headless one as fast as the
// machine allows). Every value read is checked against what the game can
// produce; a signal that ends the replay itself (Ctrl-C, SIGTERM, noticed by
// the other backend) or a window of the replay that is closed stops following
// the record, and what the game does to end in order then goes to the other
// backend.
//
// Following a live stream, the record grows while it is read: the replay
// catches up with the host's game without delays, sound or pictures, then
// goes on in step with it, and the keys the guest presses go to the host.
#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/recording/last_game_screen.h"
#include "platform/recording/live_source.h"
#include "platform/recording/record_format.h"
#include "platform/text_screen.h"

namespace pc::rec {

class ReplayBackend : public Backend {
 public:
  ReplayBackend(Backend& out, std::vector<uint8_t> record);
  // Follows the stream `live` from its start.
  ReplayBackend(Backend& out, LiveSource& live);

  const std::vector<std::string>& Params() const { return start_.params; }
  const std::vector<FileSnapshot>& StartFiles() const { return start_.files; }
  // The language of the game's texts; empty when the record does not say.
  const std::string& Language() const { return start_.language; }
  // The closing event of the record, when it has one.
  const std::optional<RecordedEnd>& End() const { return end_; }
  // The last screen presented in a game mode.
  const TextScreen& LastGameScreen() const { return lastGameScreen_.Screen(); }

  int SetMode(uint16_t mode) override;
  uint16_t CurrentMode() const override { return mode_; }
  void Present(const TextScreen& screen) override;
  void HostText(std::string_view cp437) override { out_.HostText(cp437); }
  void HostLineBreak() override { out_.HostLineBreak(); }
  void Bell() override { out_.Bell(); }
  bool KeyWaiting() override;
  uint8_t ReadKeyByte() override;
  void Tone(uint16_t hz) override;
  void Delay(uint16_t ms) override;
  TimeOfDay Now() override;
  uint32_t Seed() override;

 private:
  // Waits for more of a live stream, attending to the other backend.
  bool Grow(std::vector<uint8_t>& bytes);
  // The other backend's keys: sent to the host when following, else left.
  void Attend();
  // The same as a call of the other backend: a signal out of it stops the replay.
  void AttendOutside();
  // Whether a live replay is behind the host's game now; sound and pictures
  // pause while it catches up, and the tone of the moment sounds once it has.
  void CheckBehind();
  // Whether to look at the other backend now: always, but only now and then
  // while catching up.
  bool LookNow();
  // Reads the next event, which must be `tag`; a recorded signal is raised
  // where it happened.
  void Expect(Tag tag, const char* what);
  void ScanEnd();
  // Raises a signal, or the closing of the window, that the record holds at
  // this point of the game.
  void SignalHere();
  // The same after a wait, with what a live stream has brought so far.
  void SignalAfterWait();
  // Runs a call of the other backend; a signal out of it stops the replay.
  template <typename F>
  auto Outside(F&& call);
  // The failure of a replay out of step, naming the position in the record.
  OutOfStep Lost(const std::string& what) const;

  Backend& out_;
  RecordReader reader_;
  RecordStart start_;
  std::optional<RecordedEnd> end_;
  uint16_t mode_ = kModeHost;
  uint64_t noKeys_ = 0;       // "no key" answers left of the current run
  std::size_t noKeysAt_ = 0;  // where the run's count stands
  DelaySecond delays_;        // as the recorder adds the delays up
  bool extended_ = false;  // the last key byte was the 0 of an extended key
  bool stopped_ = false;   // a signal or a closed window from outside ended the replay
  LiveSource* live_ = nullptr;  // the stream followed, if any
  bool behind_ = false;    // catching up with the live stream
  bool waitForMore_ = true;  // a read past what the stream brought waits for more
  uint16_t tone_ = 0;      // the tone the game sounds now
  std::chrono::steady_clock::time_point nextLook_{};  // while catching up
  unsigned callsUnclocked_ = 0;  // looks asked for since the clock was read
  rec::LastGameScreen lastGameScreen_;
};

}  // namespace pc::rec
