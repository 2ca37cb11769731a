// SDL glue of the speaker: the device, its callback and the stamping of changes.
// The game thread only stamps a change and posts it to the renderer's ring; the
// callback renders from there and never waits for the game.
//
// An open SDL device wakes every buffer, also to play silence and also when
// paused; so after a second of silence the device is closed, and the first
// change after that opens it again. Both happen on a thread of the speaker's
// own, which otherwise sleeps: closing waits for the device's last buffer, and
// the game must not. A device opened for a change starts its clock anew, so the
// change still sounds at its stamp plus the fixed latency. SDL's disk driver
// is a recording, not a device: it stays open, so that its file keeps the
// whole game's sound, silences included (each opening would start the file
// anew).
#include "platform/audio/sdl_speaker.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>

#include "platform/audio/sample_clock.h"
#include "platform/audio/square_wave_renderer.h"
#include "platform/process/quiet_stderr.h"

namespace pc {
namespace {

constexpr int kSampleRate = 48000;
constexpr Uint16 kBufferFrames = 480;  // 10 ms
constexpr int kLatencyBuffers = 3;
constexpr int kResyncBuffers = 8;
constexpr int kSilentBuffersBeforeSleep = 100;  // a second

int64_t MonotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t BufferNs(int frames) { return int64_t{frames} * 1'000'000'000 / kSampleRate; }

SampleClock NewClock() {
  return SampleClock(kSampleRate, kLatencyBuffers * BufferNs(kBufferFrames), kResyncBuffers * BufferNs(kBufferFrames));
}

// What the callback works on; it lives at a fixed address for the speaker's life.
struct Voice {
  SquareWaveRenderer renderer{kSampleRate};
  SampleClock clock = NewClock();
  int silentBuffers = 0;
  bool sleepsInSilence = true;  // false for a device that records
  // Set by the callback after a long silence; the keeper then closes the device.
  std::mutex mutex;
  std::condition_variable wake;
  bool drowsy = false;
};

void FillBuffer(void* voice_ptr, Uint8* stream, int bytes) {
  auto& voice = *static_cast<Voice*>(voice_ptr);
  const std::span<int16_t> out(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 2);
  voice.renderer.Render(voice.clock.BufferStart(MonotonicNs(), out.size()), out);
  voice.silentBuffers = voice.renderer.Idle() ? voice.silentBuffers + 1 : 0;
  if (voice.sleepsInSilence && voice.silentBuffers == kSilentBuffersBeforeSleep) {
    std::lock_guard lock(voice.mutex);
    voice.drowsy = true;
    voice.wake.notify_one();
  }
}

void DiscardLog(void*, int, SDL_LogPriority, const char*) {}

SDL_AudioDeviceID OpenDevice(Voice& voice) {
  // The format asked for stays fixed (no SDL_AUDIO_ALLOW_SAMPLES_CHANGE), SDL
  // converts if it must.
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = FillBuffer;
  wanted.userdata = &voice;
  voice.clock = NewClock();
  voice.silentBuffers = 0;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device != 0) SDL_PauseAudioDevice(device, 0);
  return device;
}

class SdlSpeaker final : public SpeakerDevice {
 public:
  SdlSpeaker(SDL_AudioDeviceID device, std::unique_ptr<Voice> voice)
      : device_(device), voice_(std::move(voice)), keeper_([this] { Keep(); }) {}

  ~SdlSpeaker() override {
    {
      std::lock_guard lock(voice_->mutex);
      stop_ = true;
      voice_->wake.notify_one();
    }
    keeper_.join();
    QuietStderr quiet;  // audio libraries talk on stderr
    quiet.Silence();
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Tone(uint16_t hz) override {
    voice_->renderer.Post({MonotonicNs(), hz});
    // Silence needs no device; it is played when a tone wakes the device.
    if (hz != 0 && asleep_.load(std::memory_order_acquire)) {
      std::lock_guard lock(voice_->mutex);
      voice_->wake.notify_one();
    }
  }

 private:
  // The keeper: closes the device when the callback found it drowsy, opens it
  // when a change waits while it is closed.
  void Keep() {
    std::unique_lock lock(voice_->mutex);
    for (;;) {
      voice_->wake.wait(lock, [this] {
        return stop_ || (device_ != 0 && voice_->drowsy) || (device_ == 0 && voice_->renderer.Pending());
      });
      if (stop_) return;
      if (device_ != 0) {
        voice_->drowsy = false;
        lock.unlock();  // the callback may want the lock until the device stops
        SDL_CloseAudioDevice(device_);
        lock.lock();
        device_ = 0;
        asleep_.store(true, std::memory_order_release);
      } else {
        asleep_.store(false, std::memory_order_release);
        device_ = OpenDevice(*voice_);
        if (device_ == 0) return;  // the device went away: the speaker stays silent
      }
    }
  }

  SDL_AudioDeviceID device_;  // 0 while asleep; the keeper's once it runs
  std::unique_ptr<Voice> voice_;
  std::atomic<bool> asleep_{false};
  bool stop_ = false;
  std::thread keeper_;
};

}  // namespace

std::unique_ptr<SpeakerDevice> OpenSdlSpeaker() {
  QuietStderr quiet;
  quiet.Silence();
  SDL_LogSetOutputFunction(DiscardLog, nullptr);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the game handles its own signals
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  auto voice = std::make_unique<Voice>();
  const char* driver = SDL_GetCurrentAudioDriver();
  voice->sleepsInSilence = driver == nullptr || std::string_view(driver) != "disk";
  const SDL_AudioDeviceID device = OpenDevice(*voice);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<SdlSpeaker>(device, std::move(voice));
}

}  // namespace pc
