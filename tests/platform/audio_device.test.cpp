// Opening the speaker's sound device: whatever the audio libraries have to say
// about a missing or a recording device stays off the terminal, and a missing
// device leaves a speaker that takes every change silently.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/audio/open_speaker.h"

namespace {

class SpeakerDeviceTest : public testing::Test {
 protected:
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("AUDIODEV");
    unsetenv("SDL_DISKAUDIOFILE");
  }

  // Opens the device, plays a click, closes it; returns what reached stderr.
  static std::string OpenPlayAndClose() {
    testing::internal::CaptureStderr();
    {
      auto speaker = pc::OpenSpeakerDevice();
      EXPECT_NE(speaker, nullptr);
      speaker->Tone(1000);
      speaker->Tone(0);
    }
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(SpeakerDeviceTest, AMissingDeviceIsSilentAndSaysNothing) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "no-such-sound-device", 1);  // ALSA complains about it on stderr
  EXPECT_EQ(OpenPlayAndClose(), "");
}

TEST_F(SpeakerDeviceTest, TheRecordingDriverSaysNothing) {
  const auto file = std::filesystem::temp_directory_path() / ("speaker-" + std::to_string(getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);  // announces itself with CRITICAL log lines
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  EXPECT_EQ(OpenPlayAndClose(), "");
  EXPECT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove(file);
}

}  // namespace
