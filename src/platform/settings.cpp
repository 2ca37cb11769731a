// Reading and checking the settings in the environment.
#include "platform/settings.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace pc {
namespace {

// Turns environment variables into checked values, throwing BadSetting for one that does not fit.
// The typed readers fetch through Setting, which treats an empty variable as not set, and then
// apply their own check. Failure messages go through NamedValue, which reads the variable again to
// quote it.
std::string NamedValue(const char* name) {
  const char* value = std::getenv(name);
  return std::string(name) + "=" + (value != nullptr ? value : "");
}

}  // namespace

void Refuse(const char* name, const std::string& takes) { throw BadSetting(NamedValue(name) + ": " + takes); }

const char* Setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

std::string NotWritable(const char* name, const std::string& why) {
  return NamedValue(name) + ": takes a file that can be written (" + why + ")";
}

std::optional<uint32_t> SeedSetting() {
  const char* value = Setting("ZIRBELOT_SEED");
  if (value == nullptr) return std::nullopt;
  std::string_view text(value);
  uint32_t seed = 0;
  // from_chars skips no spaces and accepts no sign for an unsigned type. It stops at the first
  // non-digit, so "12x" leaves end at the x and is refused below; 4294967296 comes back as a range
  // error.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error != std::errc() || end != text.data() + text.size())
    Refuse("ZIRBELOT_SEED", "takes a whole number from 0 to 4294967295");
  return seed;
}

Display DisplaySetting() {
  const char* value = Setting("ZIRBELOT_DISPLAY");
  if (value == nullptr || std::string_view(value) == "terminal") return Display::Terminal;
  if (std::string_view(value) == "window") return Display::Window;
  // Refuse does not return, so this path needs no value.
  Refuse("ZIRBELOT_DISPLAY", "takes terminal or window");
}

bool SwitchSetting(const char* name) {
  const char* value = Setting(name);
  if (value == nullptr) return false;
  std::string_view text(value);
  // The whole text must match: "01" and "yes" are refused.
  if (text != "0" && text != "1") Refuse(name, "takes 1 (on) or 0 (off)");
  return text == "1";
}

std::FILE* FileSetting(const char* name, const char* mode) {
  const char* path = Setting(name);
  if (path == nullptr) return nullptr;
  std::FILE* file = std::fopen(path, mode);
  // errno is read right after fopen, before another call can change it.
  if (file == nullptr) throw BadSetting(NotWritable(name, std::strerror(errno)));
  return file;
}

}  // namespace pc
