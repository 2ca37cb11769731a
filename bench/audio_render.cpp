// The cost of the speaker's audio callback: renders a busy sequence (glides of
// 120 steps of 3 ms, bursts of clicks, held tones) in 10 ms buffers and reports
// the time spent per second of audio. Usage: audio_render [seconds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/square_wave_renderer.h"

namespace {

constexpr int kRate = 48000;
constexpr size_t kFrames = 480;
constexpr int64_t kMs = 1'000'000;

// One second of busy sound from second s on: a crash glide, ten clicks of
// random-looking pitch, a 200 ms tone.
void PostBusySecond(pc::SquareWaveRenderer& renderer, int64_t s) {
  const int64_t t0 = s * 1000 * kMs;
  for (int k = 1; k <= 120; ++k) renderer.Post({t0 + (k - 1) * 3 * kMs, static_cast<uint16_t>(1998 - 9 * k)});
  renderer.Post({t0 + 360 * kMs, 0});
  for (int c = 0; c < 10; ++c) {
    const int64_t at = t0 + (400 + 30 * c) * kMs;
    renderer.Post({at, static_cast<uint16_t>(100 + (c * 1237) % 5000)});
    renderer.Post({at, 0});
  }
  renderer.Post({t0 + 750 * kMs, 1000});
  renderer.Post({t0 + 950 * kMs, 0});
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
  auto renderer = std::make_unique<pc::SquareWaveRenderer>(kRate);
  std::vector<int16_t> buffer(kFrames);
  std::chrono::nanoseconds spent{0};
  int64_t sounding = 0;
  for (int64_t s = 0; s < seconds; ++s) {
    PostBusySecond(*renderer, s);
    for (size_t b = 0; b < kRate / kFrames; ++b) {
      const int64_t start = s * 1000 * kMs + static_cast<int64_t>(b * kFrames) * 1'000'000'000 / kRate;
      const auto before = std::chrono::steady_clock::now();
      renderer->Render(start, buffer);
      spent += std::chrono::steady_clock::now() - before;
      for (int16_t v : buffer) sounding += v != 0;
    }
  }
  const double per_second = static_cast<double>(spent.count()) / seconds;
  std::printf("%d s of audio at %d Hz in %zu-sample buffers: %.0f ns per second of audio "
              "(%.0f ns per buffer, %.4f %% of real time); %.0f %% of samples sounding\n",
              seconds, kRate, kFrames, per_second, per_second / (kRate / kFrames), per_second / 1e7,
              100.0 * sounding / (static_cast<double>(seconds) * kRate));
}
