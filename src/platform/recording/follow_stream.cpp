// Reading a live game stream in frames.
#include "platform/recording/follow_stream.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace pc::rec {
namespace {

// Turns the bytes of a non-blocking descriptor into plain record bytes. ReadAvailable drains the
// descriptor into raw_, then Parse strips the length headers and moves the payload to ready_, from
// where Take hands it on. Parse also tells frames_ each frame's length and what has come of it,
// which Behind asks about. End of stream or a read error sets ended_, which stays set.
constexpr std::size_t kHeader = 4;
constexpr int kWaitMs = 2;

}  // namespace

FollowStream::FollowStream(int fd) : fd_(fd) {
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  fcntl(fd_, F_SETFD, FD_CLOEXEC);
}

void FollowStream::ReadAvailable() {
  while (!ended_) {
    uint8_t buffer[65536];
    ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) {
      ended_ = true;
      break;
    }
    raw_.insert(raw_.end(), buffer, buffer + n);
  }
  Parse();
}

// Picks up where the last call stopped: a header waits in raw_ until it is whole, a payload is
// passed on in pieces. A header of 5 with 3 bytes behind it leaves frameLeft_ at 2.
void FollowStream::Parse() {
  std::size_t at = 0;
  for (;;) {
    if (frameLeft_ == 0) {
      if (raw_.size() - at < kHeader) break;
      uint32_t length = 0;
      for (std::size_t i = 0; i < kHeader; ++i) length |= static_cast<uint32_t>(raw_[at + i]) << (8 * i);
      at += kHeader;
      if (length > kMostFrame) throw std::runtime_error("the game stream holds a frame too large to be the game's");
      frames_.Begin(length);
      frameLeft_ = length;
      // With no payload, n below would be 0 and the loop would stop, leaving later frames in raw_.
      if (length == 0) continue;
    }
    std::size_t n = std::min<std::size_t>(frameLeft_, raw_.size() - at);
    if (n == 0) break;
    ready_.insert(ready_.end(), raw_.begin() + static_cast<std::ptrdiff_t>(at),
                  raw_.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    frames_.Came(n);
    frameLeft_ -= static_cast<uint32_t>(n);
  }
  raw_.erase(raw_.begin(), raw_.begin() + static_cast<std::ptrdiff_t>(at));
}

bool FollowStream::Take(std::vector<uint8_t>& record) {
  ReadAvailable();
  record.insert(record.end(), ready_.begin(), ready_.end());
  ready_.clear();
  return !ended_;
}

void FollowStream::Wait() {
  if (ended_) return;
  pollfd readable{fd_, POLLIN, 0};
  poll(&readable, 1, kWaitMs);
}

bool FollowStream::Behind(std::size_t position) {
  if (frames_.InHistory(position)) return true;
  ReadAvailable();
  return frames_.Behind(position);
}

void FollowStream::Key(std::string_view key) {
  // A key that finds the way back full is lost, as a key typed into a full
  // keyboard buffer is.
  [[maybe_unused]] ssize_t n = send(fd_, key.data(), key.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace pc::rec
