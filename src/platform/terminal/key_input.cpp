// Reading the terminal: poll() on the terminal and on the signal pipe, one
// read of what is there, and the decoder over everything not used yet.
#include "platform/terminal/key_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/signals.h"

namespace pc::term {
namespace {

constexpr char kCtrlC = 0x03;

}  // namespace

void KeyInput::Poll(int timeoutMs) {
  auto now = Clock::now();
  if (!raw_.empty()) {
    // Wake up in time to finish the waiting tail.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(lastRead_ + kEscWait - now).count();
    int tailMs = static_cast<int>(std::max<long long>(left, 0));
    timeoutMs = timeoutMs < 0 ? tailMs : std::min(timeoutMs, tailMs);
  }
  pollfd fds[2] = {{fd_, POLLIN, 0}, {WakeFd(), POLLIN, 0}};
  int ready = poll(fds, 2, timeoutMs);
  if (ready > 0) {
    if (fds[1].revents != 0) DrainWake();
    if (fds[0].revents != 0) ReadAvailable();
  }
  Decode(Clock::now());
}

void KeyInput::ReadAvailable() {
  char buffer[256];
  ssize_t n = read(fd_, buffer, sizeof buffer);
  if (n > 0) {
    raw_.append(buffer, static_cast<std::size_t>(n));
    lastRead_ = Clock::now();
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    // No more keys will come. When it was the terminal that went away, the
    // game ends as when the terminal hangs up, instead of waiting for ever.
    if (isatty(fd_)) NoteEndSignal(SIGHUP);
    fd_ = -1;
  }
}

void KeyInput::Decode(Clock::time_point now) {
  if (raw_.empty()) return;
  DecodedKeys d = DecodeKeys(raw_, now >= lastRead_ + kEscWait);
  for (char k : d.keys) {
    // The raw terminal delivers Ctrl-C as a byte; it ends the game in order,
    // as the interrupt it is on any other terminal program.
    if (k == kCtrlC)
      NoteEndSignal(SIGINT);
    else
      keys_.push_back(static_cast<uint8_t>(k));
  }
  raw_.erase(0, d.used);
}

uint8_t KeyInput::TakeKey() {
  uint8_t k = keys_.front();
  keys_.pop_front();
  return k;
}

}  // namespace pc::term
