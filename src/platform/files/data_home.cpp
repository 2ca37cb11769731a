// Finding, making and entering the data directory of a menu start.
#include "platform/files/data_home.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/settings.h"

namespace pc {
namespace {

constexpr const char* kSettingName = "ZIRBELOT_DATA";

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

[[noreturn]] void CannotUse(const std::filesystem::path& dir, const std::string& why) {
  throw BadSetting(std::string(kSettingName) + "=xdg: the directory " + dir.string() + " cannot be used (" + why +
                   ")");
}

}  // namespace

std::optional<std::filesystem::path> XdgDataHome(const char* xdgDataHome, const char* home) {
  // The XDG base directories ignore a relative XDG_DATA_HOME.
  if (IsAbsolute(xdgDataHome)) return std::filesystem::path(xdgDataHome) / "zirbelot";
  if (IsAbsolute(home)) return std::filesystem::path(home) / ".local" / "share" / "zirbelot";
  return std::nullopt;
}

std::optional<std::filesystem::path> DataHomeSetting() {
  const char* value = Setting(kSettingName);
  if (value == nullptr) return std::nullopt;
  if (std::string(value) != "xdg") Refuse(kSettingName, "takes xdg");
  auto dir = XdgDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!dir) Refuse(kSettingName, "takes xdg with HOME or XDG_DATA_HOME set to an absolute path");
  return dir;
}

void EnterDataHome(const std::filesystem::path& dir) {
  std::filesystem::path made;
  for (const auto& part : dir) {
    made /= part;
    if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) CannotUse(dir, std::strerror(errno));
  }
  if (chdir(dir.c_str()) != 0) CannotUse(dir, std::strerror(errno));
  // Another user's directory (or a link to one) could hold links aimed at
  // the runner's files, and its owner could swap the data file at will.
  struct stat st {};
  if (stat(".", &st) != 0) CannotUse(dir, std::strerror(errno));
  if (st.st_uid != geteuid()) CannotUse(dir, "it belongs to another user");
}

}  // namespace pc
