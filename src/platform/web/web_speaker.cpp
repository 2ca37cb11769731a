// The page's speaker.
#include "platform/web/web_speaker.h"

#include <span>

namespace pc::web {
namespace {

// Web Audio asks for buffers of about 40 ms on the page's own thread, which
// jitters with the game's work: the sound runs three buffers behind the game.
constexpr int64_t kLatencyNs = 120'000'000;
constexpr int64_t kResyncNs = 400'000'000;

}  // namespace

WebSpeaker::Voice::Voice(int sample_rate)
    : renderer(sample_rate), clock(sample_rate, kLatencyNs, kResyncNs) {}

void WebSpeaker::Start(int sample_rate) {
  if (!voice_ && sample_rate > 0) voice_ = std::make_unique<Voice>(sample_rate);
}

void WebSpeaker::Tone(int64_t at_ns, uint16_t hz) {
  if (voice_) voice_->renderer.Post({at_ns, hz});
}

const int16_t* WebSpeaker::Fill(int64_t now_ns, size_t frames) {
  buffer_.assign(frames, 0);
  if (voice_) voice_->renderer.Render(voice_->clock.BufferStart(now_ns, frames), std::span<int16_t>(buffer_));
  return buffer_.data();
}

}  // namespace pc::web
