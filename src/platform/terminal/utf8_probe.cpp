// The cursor position report: ESC [ row ; column R.
#include "platform/terminal/utf8_probe.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <regex>
#include <string>
#include <string_view>

namespace pc::term {
namespace {

constexpr std::chrono::milliseconds kAnswerWait{100};

// A carriage return, é in UTF-8 (C3 A9: both bytes are glyphs, not controls,
// to an 8-bit terminal), then the question.
constexpr std::string_view kProbe = "\r\xc3\xa9\x1b[6n";

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0)
      bytes.remove_prefix(static_cast<size_t>(n));
    else if (n < 0 && errno != EINTR && errno != EAGAIN)
      return;
  }
}

}  // namespace

bool TerminalTakesUtf8(int inFd, int outFd) {
  using Clock = std::chrono::steady_clock;
  WriteAll(outFd, kProbe);
  const std::regex answer("\x1b\\[[0-9]+;([0-9]+)R");
  const Clock::time_point deadline = Clock::now() + kAnswerWait;
  std::string got;
  std::smatch found;
  while (!std::regex_search(got, found, answer)) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return true;
    pollfd readable{inFd, POLLIN, 0};
    int ready = poll(&readable, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return true;
    char buffer[64];
    ssize_t n = read(inFd, buffer, sizeof buffer);
    if (n > 0)
      got.append(buffer, static_cast<size_t>(n));
    else if (n == 0 || errno != EINTR)
      return true;
  }
  // From the first column, é leaves the cursor in the second, or in the third.
  return found[1] != "3";
}

}  // namespace pc::term
