// Finding and making the configuration directory.
#include "platform/files/config_home.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pc {

std::optional<std::filesystem::path> XdgConfigHome(const char* xdgConfigHome, const char* home) {
  // The XDG base directories ignore a relative XDG_CONFIG_HOME.
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') return std::filesystem::path(xdgConfigHome) / "zirbelot";
  if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".config" / "zirbelot";
  return std::nullopt;
}

int MakeOwnDirectory(const std::filesystem::path& dir) {
  std::filesystem::path made;
  for (const auto& part : dir) {
    made /= part;
    if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  }
  struct stat st {};
  if (lstat(dir.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() ? 0 : EACCES;
}

}  // namespace pc
