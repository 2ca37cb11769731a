// The frames of a live stream and how far behind a replay is.
#include "platform/recording/stream_frames.h"

namespace pc::rec {

void StreamFrames::Begin(std::size_t size) {
  if (!historyEnd_) {
    historyEnd_ = received_ + size;
    return;
  }
  starts_ = {starts_[1], received_};
  ++frames_;
}

bool StreamFrames::Behind(std::size_t position) const {
  if (!historyEnd_ || position < *historyEnd_) return true;
  return frames_ >= 2 && position < starts_[0];
}

}  // namespace pc::rec
