// The game's configuration directory of the XDG base directories, where what
// the player's desktop keeps between games goes (the window's size).
#pragma once

#include <filesystem>
#include <optional>

namespace pc {

// XDG_CONFIG_HOME/zirbelot when it is an absolute path, else
// HOME/.config/zirbelot when HOME is one (either may be nullptr).
std::optional<std::filesystem::path> XdgConfigHome(const char* xdgConfigHome, const char* home);

// Makes the directory and its missing parents (0700, as the XDG base
// directories ask): 0 when it is there and the runner's own, else the errno
// (EACCES for a directory of another user, which the game writes nothing into).
int MakeOwnDirectory(const std::filesystem::path& dir);

}  // namespace pc
