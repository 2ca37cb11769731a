// Reading and checking the settings in the environment.
#include "platform/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/files/file_place.h"
#include "platform/files/file_replace.h"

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

// What a path stands for: the file it opens, or, where there is none yet, the
// directory and name that creating it would make.
struct Identity {
  dev_t dev = 0;
  ino_t ino = 0;
  std::string name;  // empty for an existing file
  bool operator==(const Identity&) const = default;
};

bool IdentityOf(const std::string& path, Identity& id) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    id = {st.st_dev, st.st_ino, {}};
    return true;
  }
  FilePlace place;
  if (place.Find(path) != 0 || fstat(place.Dir(), &st) != 0) return false;
  id = {st.st_dev, st.st_ino, place.Name()};
  return true;
}

std::vector<std::string>& KeptFiles() {
  static std::vector<std::string> kept;
  return kept;
}

// Refuses the setting `name` when `id` is a kept file; `fd`, when not -1, is
// closed first.
void RefuseIfKept(const char* name, const Identity& id, int fd) {
  for (const std::string& kept : KeptFiles()) {
    Identity k;
    if (!IdentityOf(kept, k) || !(k == id)) continue;
    if (fd >= 0) ::close(fd);
    Refuse(name, "takes a file other than " + kept);
  }
}

[[noreturn]] void RefuseUnwritable(const char* name, int fd, int e) {
  if (fd >= 0) ::close(fd);
  throw BadSetting(NotWritable(name, Reason(e)));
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

bool TerminalPaletteSetting() {
  const char* value = Setting("ZIRBELOT_PALETTE");
  if (value != nullptr && std::string_view(value) != "terminal")
    Refuse("ZIRBELOT_PALETTE", "takes terminal (the terminal's own colours), or nothing (the PC's)");
  return value != nullptr;
}

bool GamepadsSetting() {
  const char* value = Setting("ZIRBELOT_GAMEPADS");
  if (value == nullptr) return true;
  const std::string_view text(value);
  if (text != "off" && text != "on") Refuse("ZIRBELOT_GAMEPADS", "takes off (no game pads) or on");
  return text == "on";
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
  Identity id;
  if (IdentityOf(path, id)) RefuseIfKept(name, id, -1);
  // Found and opened as the data file is: links only where they can be
  // trusted, regular files only, nothing emptied on opening. Checked again on
  // what was opened (a link may have changed meanwhile), and only then
  // emptied, through a new file where it can be, so that its other names keep
  // their bytes.
  FilePlace place;
  if (int e = place.Find(path); e != 0) RefuseUnwritable(name, -1, e);
  int fd = place.OpenRegular(O_WRONLY | O_CREAT, 0666);
  if (fd < 0) RefuseUnwritable(name, fd, errno);
  struct stat st {};
  if (fstat(fd, &st) != 0) RefuseUnwritable(name, fd, errno);
  RefuseIfKept(name, {st.st_dev, st.st_ino, {}}, fd);
  if (int e = EmptyFile(place, fd, O_WRONLY, st); e != 0) RefuseUnwritable(name, fd, e);
  std::FILE* file = fdopen(fd, mode);
  if (file == nullptr) RefuseUnwritable(name, fd, errno);
  return file;
}

void KeepFromFileSettings(const std::string& path) { KeptFiles().push_back(path); }

}  // namespace pc
