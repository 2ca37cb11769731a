// The cursor position report: ESC [ row ; column R.
#include "platform/terminal/utf8_probe.h"

#include <poll.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <optional>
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

// The digits at `at`, moved past; nothing without one.
std::optional<int> Number(std::string_view s, size_t& at) {
  size_t start = at;
  int n = 0;
  while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])) && n < 100000) n = n * 10 + (s[at++] - '0');
  return at > start ? std::optional<int>(n) : std::nullopt;
}

// The column of the first cursor position report in what was read.
std::optional<int> ReportedColumn(std::string_view got) {
  for (size_t at = got.find("\x1b["); at != std::string_view::npos; at = got.find("\x1b[", at + 1)) {
    size_t i = at + 2;
    if (!Number(got, i) || i >= got.size() || got[i++] != ';') continue;
    std::optional<int> column = Number(got, i);
    if (column && i < got.size() && got[i] == 'R') return column;
  }
  return std::nullopt;
}

}  // namespace

bool TerminalTakesUtf8(int inFd, int outFd) {
  using Clock = std::chrono::steady_clock;
  WriteAll(outFd, kProbe);
  const Clock::time_point deadline = Clock::now() + kAnswerWait;
  std::string got;
  std::optional<int> column;
  while (!(column = ReportedColumn(got))) {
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
  return *column != 3;
}

}  // namespace pc::term
