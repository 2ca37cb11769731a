// The game stream a page in follow mode receives: web/page_follow.js hands
// each message of the relay, or each run of new bytes from the NATS server,
// in (the first is the evening so far, or as much of it as one answer
// holds); the guest's keys go back out through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/recording/live_source.h"
#include "platform/recording/stream_frames.h"

class PageStream : public pc::rec::LiveSource {
 public:
  // The page's one stream: it takes messages from the page's start on, also
  // those that come before the game asks for them.
  static PageStream& The();

  // A message of the stream, and the end of the stream.
  void Frame(const uint8_t* data, std::size_t size);
  void End() { ended_ = true; }

  bool Take(std::vector<uint8_t>& record) override;
  void Wait() override;
  bool Behind(std::size_t position) override { return frames_.Behind(position); }
  void Key(std::string_view key) override;

 private:
  std::vector<uint8_t> ready_;
  pc::rec::StreamFrames frames_;
  bool ended_ = false;
};
