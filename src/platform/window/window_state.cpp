// The window's state between games: its text and its file.
#include "platform/window/window_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "platform/files/config_home.h"
#include "platform/files/file_place.h"
#include "platform/files/file_replace.h"

namespace pc::win {
namespace {

constexpr const char* kFileName = "window";
// A window smaller than this shows nothing one can play, a larger one no
// desktop has: such a size is no window's.
constexpr int kSmallest = 64;
constexpr int kLargest = 16384;
// Far more than a sound file holds.
constexpr std::size_t kLongestFile = 256;

// A whole number in [kSmallest, kLargest], or 0.
int SizeIn(std::string_view digits) {
  // Five digits are enough for kLargest and keep n at 99999 or less, so the sum below can't
  // overflow an int.
  if (digits.empty() || digits.size() > 5) return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  // 0 can stand for failure because it lies below kSmallest; "63" and "16385" give 0 as well.
  return n >= kSmallest && n <= kLargest ? n : 0;
}

std::optional<std::filesystem::path> FilePath() {
  auto dir = XdgConfigHome(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (!dir) return std::nullopt;
  return *dir / kFileName;
}

}  // namespace

// Writes the numbers unchecked: a size outside SizeIn's range is written too, but ParseState then
// refuses the whole text.
std::string StateText(const WindowState& state) {
  return "size " + std::to_string(state.width) + "x" + std::to_string(state.height) + "\nfull-screen " +
         (state.fullScreen ? "yes" : "no") + "\n";
}

// Takes the two lines in either order, each exactly once: "size 960x720\nfull-screen no\n" gives
// 960, 720, false. A nonzero width marks the size as seen and `full` marks the other line, so a
// repeated line falls through to the final else and is refused.
std::optional<WindowState> ParseState(std::string_view text) {
  WindowState state;
  bool full = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // cut off
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (line.starts_with("size ") && state.width == 0) {
      const std::string_view size = line.substr(5);
      const std::size_t x = size.find('x');
      if (x == std::string_view::npos) return std::nullopt;
      state.width = SizeIn(size.substr(0, x));
      // Only the first x splits the size, so in "960x720x2" the height part is "720x2", which
      // SizeIn turns into 0.
      state.height = SizeIn(size.substr(x + 1));
      if (state.width == 0 || state.height == 0) return std::nullopt;
    } else if ((line == "full-screen yes" || line == "full-screen no") && !full) {
      full = true;
      state.fullScreen = line == "full-screen yes";
    } else {
      return std::nullopt;
    }
  }
  // Empty text skips the loop and ends here as nullopt.
  if (state.width == 0 || !full) return std::nullopt;
  return state;
}

std::optional<WindowState> LoadWindowState() {
  auto path = FilePath();
  FilePlace place;
  if (!path || place.Find(path->string()) != 0) return std::nullopt;
  const int fd = place.OpenRegular(O_RDONLY);
  if (fd < 0) return std::nullopt;
  // The one byte beyond the limit tells a file of exactly 256 bytes from a longer one, which fills
  // the buffer with 257.
  char bytes[kLongestFile + 1];
  std::size_t got = 0;
  ssize_t n = 0;
  // Reads on after short reads and interrupted ones; an interrupted read's -1 counts as 0 bytes.
  while (got < sizeof bytes && ((n = read(fd, bytes + got, sizeof bytes - got)) > 0 || (n < 0 && errno == EINTR)))
    got += static_cast<std::size_t>(std::max<ssize_t>(n, 0));
  ::close(fd);
  // A negative n here is a real read error, since EINTR stays in the loop.
  if (n < 0 || got > kLongestFile) return std::nullopt;
  return ParseState(std::string_view(bytes, got));
}

void SaveWindowState(const WindowState& state) {
  auto path = FilePath();
  FilePlace place;
  // The directory has to be made before the file's place in it is looked up.
  if (!path || MakeOwnDirectory(path->parent_path()) != 0 || place.Find(path->string()) != 0) return;
  const int fd = place.OpenRegular(O_RDWR | O_CREAT);
  if (fd < 0) return;
  struct stat like {};
  const std::string text = StateText(state);
  int error = 0;
  // Without the old file's stat nothing is replaced; `error` is filled but not passed on.
  if (fstat(fd, &like) == 0)
    ReplaceFile(place, fd, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), like, error);
  ::close(fd);
}

}  // namespace pc::win
