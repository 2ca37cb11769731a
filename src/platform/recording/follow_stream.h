// A live game stream read from a descriptor that the joining program hands
// over (scripts/join-game): frames of a 4-byte little-endian length and that
// many bytes of the record. The first frame holds the evening so far, each
// later one what the host's game added up to one of its presents. Keys go
// back on the same descriptor, one write each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/recording/live_source.h"
#include "platform/recording/stream_frames.h"

namespace pc::rec {

class FollowStream : public LiveSource {
 public:
  // The largest frame taken: an evening's record is far smaller.
  static constexpr uint32_t kMostFrame = 64u << 20;

  // `fd`: a connected stream socket, made non-blocking here.
  explicit FollowStream(int fd);

  bool Take(std::vector<uint8_t>& record) override;
  void Wait() override;
  bool Behind(std::size_t position) override;
  void Key(std::string_view key) override;

 private:
  // Reads what has come and splits it into frames.
  void ReadAvailable();
  void Parse();

  int fd_;
  bool ended_ = false;
  std::vector<uint8_t> raw_;    // bytes read that are not part of a frame yet
  std::vector<uint8_t> ready_;  // record bytes not taken yet
  uint32_t frameLeft_ = 0;      // bytes of the current frame still to come
  StreamFrames frames_;
};

}  // namespace pc::rec
