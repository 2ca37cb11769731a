// SDL glue of the speaker: the device, its callback and the stamping of changes.
// The game thread only stamps a change and posts it to the renderer's ring; the
// callback renders from there and never waits for the game.
#include "platform/audio/sdl_speaker.h"

#include <SDL.h>

#include <chrono>
#include <span>

#include "platform/audio/sample_clock.h"
#include "platform/audio/square_wave_renderer.h"
#include "platform/terminal/quiet_stderr.h"

namespace pc {
namespace {

constexpr int kSampleRate = 48000;
constexpr Uint16 kBufferFrames = 480;  // 10 ms
constexpr int kLatencyBuffers = 3;
constexpr int kResyncBuffers = 8;

int64_t MonotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t BufferNs(int frames) { return int64_t{frames} * 1'000'000'000 / kSampleRate; }

// What the callback works on; it lives at a fixed address for the device's life.
struct Voice {
  explicit Voice(int frames)
      : clock(kSampleRate, kLatencyBuffers * BufferNs(frames), kResyncBuffers * BufferNs(frames)) {}
  SquareWaveRenderer renderer{kSampleRate};
  SampleClock clock;
};

void FillBuffer(void* voice_ptr, Uint8* stream, int bytes) {
  auto& voice = *static_cast<Voice*>(voice_ptr);
  const std::span<int16_t> out(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 2);
  voice.renderer.Render(voice.clock.BufferStart(MonotonicNs(), out.size()), out);
}

void DiscardLog(void*, int, SDL_LogPriority, const char*) {}

class SdlSpeaker final : public SpeakerDevice {
 public:
  SdlSpeaker(SDL_AudioDeviceID device, std::unique_ptr<Voice> voice)
      : device_(device), voice_(std::move(voice)) {
    SDL_PauseAudioDevice(device_, 0);
  }

  ~SdlSpeaker() override {
    term::QuietStderr quiet;  // audio libraries talk on stderr
    quiet.Silence();
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Tone(uint16_t hz) override { voice_->renderer.Post({MonotonicNs(), hz}); }

 private:
  SDL_AudioDeviceID device_;
  std::unique_ptr<Voice> voice_;
};

}  // namespace

std::unique_ptr<SpeakerDevice> OpenSdlSpeaker() {
  term::QuietStderr quiet;
  quiet.Silence();
  SDL_LogSetOutputFunction(DiscardLog, nullptr);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the game handles its own signals
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;

  // The voice is made for the buffer size asked for; the format asked for stays
  // fixed (no SDL_AUDIO_ALLOW_SAMPLES_CHANGE), SDL converts if it must.
  auto voice = std::make_unique<Voice>(kBufferFrames);
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = FillBuffer;
  wanted.userdata = voice.get();
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<SdlSpeaker>(device, std::move(voice));
}

}  // namespace pc
