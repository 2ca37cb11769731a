// The frames of a live stream and how far behind a replay is.
#include "platform/recording/stream_frames.h"

namespace pc::rec {
namespace {

constexpr std::size_t kFramesKept = 3;

}  // namespace

void StreamFrames::Begin(std::size_t size) {
  if (!historyEnd_) {
    historyEnd_ = received_ + size;
    return;
  }
  starts_.push_back(received_);
  if (starts_.size() > kFramesKept) starts_.pop_front();
}

bool StreamFrames::Behind(std::size_t position) const {
  if (!historyEnd_ || position < *historyEnd_) return true;
  return starts_.size() >= 2 && position < starts_[starts_.size() - 2];
}

}  // namespace pc::rec
