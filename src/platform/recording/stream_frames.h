// Where the frames of a live game stream begin, as its follower receives
// them: the first frame is the evening so far, each later one what the host's
// game added up to one of its presents. From that, whether a replay at some
// position of the record is behind the host.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace pc::rec {

class StreamFrames {
 public:
  // A frame of `size` bytes begins after what came so far.
  void Begin(std::size_t size);
  // `n` more bytes of the record came.
  void Came(std::size_t n) { received_ += n; }
  // Behind: in the evening so far, or two presents or more behind the host.
  bool Behind(std::size_t position) const;
  // Whether `position` is inside the evening so far, which later frames
  // cannot change.
  bool InHistory(std::size_t position) const { return historyEnd_ && position < *historyEnd_; }

 private:
  std::size_t received_ = 0;
  std::optional<std::size_t> historyEnd_;
  std::array<std::size_t, 2> starts_{};  // where the last two frames begin, the newer second
  std::size_t frames_ = 0;               // frames after the evening so far
};

}  // namespace pc::rec
