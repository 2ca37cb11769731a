// Closing the game's window (SDL's offscreen driver: no display needed) ends
// the game as Esc on the settings screen does: the data file saved, exit code
// 0; a record of the game holds the closing, and its replay ends alike.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <memory>
#include <string>

#include "frame/game_records.h"
#include "platform/recording/record_format.h"
#include "platform/window/window_backend.h"
#include "support/game_test.h"

namespace zirbelot {
namespace {

struct Mute : pc::SpeakerDevice {
  void Tone(uint16_t) override {}
};

// The window backend, closed by the user when the game first waits for a key.
class ClosedAtFirstKey : public pc::Backend {
 public:
  int SetMode(uint16_t mode) override { return window_.SetMode(mode); }
  uint16_t CurrentMode() const override { return window_.CurrentMode(); }
  void Present(const pc::TextScreen& screen) override { window_.Present(screen); }
  void HostText(std::string_view text) override { window_.HostText(text); }
  void HostLineBreak() override { window_.HostLineBreak(); }
  void Bell() override {}
  bool KeyWaiting() override { return window_.KeyWaiting(); }
  uint8_t ReadKeyByte() override {
    ++keyReads;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return window_.ReadKeyByte();
  }
  void Tone(uint16_t hz) override { window_.Tone(hz); }
  void Delay(uint16_t ms) override { window_.Delay(ms); }
  pc::TimeOfDay Now() override { return window_.Now(); }
  uint32_t Seed() override { return 7; }

  int keyReads = 0;

 private:
  pc::WindowBackend window_{std::make_unique<Mute>(), pc::TextScreen::kMaxRows};
};

class WindowClose : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The window keeps its size there, not in the user's configuration.
    if (const char* config = std::getenv("XDG_CONFIG_HOME")) oldConfig_ = config;
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SDL_VIDEODRIVER");
    if (oldConfig_.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
    GameTest::TearDown();
  }

 private:
  std::string oldConfig_;
};

TEST_F(WindowClose, EndsAsEscOnTheSettingsScreenAndReplaysSo) {
  std::FILE* record = std::tmpfile();
  ASSERT_NE(record, nullptr);
  std::FILE* copy = fdopen(dup(fileno(record)), "rb");
  GameOutcome outcome;
  {
    ClosedAtFirstKey window;
    outcome = RunRecorded(window, {}, record);  // closes `record`
    EXPECT_EQ(window.keyReads, 1);
  }
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(outcome.signal, 0);
  const std::vector<uint8_t> saved = DataFile();
  EXPECT_EQ(saved.size(), 1712u) << "the data file was not saved";
  EXPECT_FALSE(FileBytes(dir / "config" / "zirbelot" / "window").empty()) << "the window's size was not kept";

  std::rewind(copy);
  std::vector<uint8_t> bytes;
  for (int c; (c = std::fgetc(copy)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(copy);
  std::filesystem::remove(dir / "ZIRBELOT.DAT");
  pc::ScriptedBackend headless(50, 0);
  headless.SetIdleLimitMs(UINT64_MAX);
  ReplayOutcome replay = RunReplay(headless, bytes);
  EXPECT_TRUE(replay.matches);
  EXPECT_EQ(replay.outcome.code, 0);
  ASSERT_EQ(replay.files.size(), 1u);
  EXPECT_EQ(replay.files[0].bytes, saved);

  // Closed again and again while the game ends: each close asks the same
  // end once more, and the replay ends with the code of Esc in the box.
  const auto closed = static_cast<uint8_t>(pc::rec::Tag::Closed);
  const auto at = std::find(bytes.rbegin(), bytes.rend(), closed).base();
  ASSERT_NE(at, bytes.begin()) << "the record holds no closing";
  bytes.insert(at, 3, closed);
  ReplayOutcome closedAgain = RunReplay(headless, bytes);
  EXPECT_EQ(closedAgain.outcome.code, 5);
}

}  // namespace
}  // namespace zirbelot
