// The host's end of a live game stream: the record goes to the relay as it is
// made, over the relay's Unix socket, and the keys of the guests who play come
// back on it. The relay runs as the same user as the game (its peer is
// checked); a relay started anew is reconnected to and given the whole record
// again, so its guests can catch up.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/keys/type_ahead.h"

namespace pc::rec {

class StreamChannel {
 public:
  // Connects to the relay's socket at `path`; throws std::runtime_error with
  // the reason when there is none, or it is not this user's.
  explicit StreamChannel(std::string path);
  ~StreamChannel();
  StreamChannel(const StreamChannel&) = delete;
  StreamChannel& operator=(const StreamChannel&) = delete;

  // A stdio stream for the record (fully buffered): each flush sends what it
  // holds at once. The channel must outlive it.
  std::FILE* Open();
  // Sends what the relay has not taken yet and reads the guests' keys that
  // came; reconnects, at most once a second, when the relay went away.
  void Pump();
  // The guests' keys, in the order they came.
  TypeAhead& Keys() { return keys_; }

 private:
  static ssize_t Written(void* cookie, const char* data, std::size_t size);
  bool Connect();
  void Drop();
  void Send();
  void Receive();

  using Clock = std::chrono::steady_clock;

  std::string path_;
  int fd_ = -1;
  std::vector<uint8_t> record_;  // the whole record so far
  std::size_t sent_ = 0;         // of it, what the relay has taken
  Clock::time_point nextTry_{};
  bool extended_ = false;  // a 0 came, its scan code not yet
  TypeAhead keys_;
};

}  // namespace pc::rec
