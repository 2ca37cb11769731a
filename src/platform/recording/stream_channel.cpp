// The record to the relay's socket, non-blocking, and the guests' keys back.
#include "platform/recording/stream_channel.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace pc::rec {
namespace {

// Everything written to the stdio stream is appended to a record kept in memory, and sending works
// from an offset into it, so a socket that takes only part leaves the rest for the next write or
// pump. A new connection sets that offset back to zero, which replays the whole record. Keys come
// in only when the channel is pumped, so the owner must keep calling that.
constexpr auto kRetry = std::chrono::seconds(1);
constexpr std::size_t kBuffer = 1 << 16;

// The scan codes a guest's extended keys may carry (F1 3Bh to Delete 53h).
bool IsScanCode(uint8_t code) { return code >= 0x3B && code <= 0x53; }

}  // namespace

StreamChannel::StreamChannel(std::string path) : path_(std::move(path)) {
  sockaddr_un address{};
  // Refusing an equal length leaves room for the closing zero, and Connect copies the path relying
  // on this check.
  if (path_.size() >= sizeof address.sun_path) throw std::runtime_error("the path is too long for a socket");
  if (!Connect()) throw std::runtime_error(std::string("no relay answers there (") + std::strerror(errno) + ")");
}

StreamChannel::~StreamChannel() { Drop(); }

bool StreamChannel::Connect() {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path_.data(), path_.size());
  ucred peer{};
  socklen_t length = sizeof peer;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) {
    // The constructor puts errno in its message, and close could overwrite it.
    int saved = errno;
    close(fd);
    errno = saved;
    return false;
  }
  // Only a relay of this user's own gets the game and gives it keys.
  if (peer.uid != geteuid()) {
    close(fd);
    errno = EACCES;
    return false;
  }
  // Set only after connecting, so connect itself may block; from here a full socket gives EAGAIN
  // instead of holding up the game.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  fd_ = fd;
  sent_ = 0;
  extended_ = false;
  return true;
}

void StreamChannel::Drop() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  nextTry_ = Clock::now() + kRetry;
}

std::FILE* StreamChannel::Open() {
  cookie_io_functions_t io{};
  io.write = &StreamChannel::Written;
  std::FILE* f = fopencookie(this, "w", io);
  if (f != nullptr) setvbuf(f, nullptr, _IOFBF, kBuffer);
  return f;
}

// Reports the full size even when the socket took nothing, so stdio sees no write error; the bytes
// wait in the record.
ssize_t StreamChannel::Written(void* cookie, const char* data, std::size_t size) {
  auto* self = static_cast<StreamChannel*>(cookie);
  self->record_.insert(self->record_.end(), data, data + size);
  self->Send();
  return static_cast<ssize_t>(size);
}

void StreamChannel::Send() {
  while (fd_ >= 0 && sent_ < record_.size()) {
    ssize_t n = send(fd_, record_.data() + sent_, record_.size() - sent_, MSG_NOSIGNAL);
    if (n > 0) {
      sent_ += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return;
    } else {
      Drop();
    }
  }
}

void StreamChannel::Receive() {
  while (fd_ >= 0) {
    uint8_t buffer[256];
    ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n <= 0) {
      Drop();
      return;
    }
    // Whole keys only: a byte, or 0 and a scan code; anything else is dropped.
    for (ssize_t i = 0; i < n; ++i) {
      uint8_t b = buffer[i];
      // The flag outlives the buffer: a 0 ending one read and 3Bh starting the next still make one
      // key.
      if (extended_) {
        extended_ = false;
        if (IsScanCode(b)) keys_.Keep(std::string{'\0', static_cast<char>(b)});
      } else if (b == 0) {
        extended_ = true;
      } else {
        keys_.Keep(std::string(1, static_cast<char>(b)));
      }
    }
  }
}

void StreamChannel::Pump() {
  // While there is no connection, the two calls below do nothing.
  if (fd_ < 0 && Clock::now() >= nextTry_ && !Connect()) nextTry_ = Clock::now() + kRetry;
  Send();
  Receive();
}

}  // namespace pc::rec
