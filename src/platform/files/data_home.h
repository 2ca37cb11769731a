// ZIRBELOT_DATA=xdg, the setting a menu start passes: the game then keeps its
// data file in $XDG_DATA_HOME/zirbelot/ (~/.local/share/zirbelot/ when that
// is not set), made on the first start, instead of the current directory.
#pragma once

#include <filesystem>
#include <optional>

namespace pc {

// The data directory of the XDG base directories for these values of
// XDG_DATA_HOME and HOME (either may be nullptr): XDG_DATA_HOME/zirbelot when
// it is an absolute path, else HOME/.local/share/zirbelot when HOME is one.
std::optional<std::filesystem::path> XdgDataHome(const char* xdgDataHome, const char* home);

// The directory that ZIRBELOT_DATA names, or nullopt when it is not set.
// Throws BadSetting for a value other than xdg, or when neither
// XDG_DATA_HOME nor HOME gives a directory.
std::optional<std::filesystem::path> DataHomeSetting();

// Makes the directory and its missing parents (0700, as the XDG base
// directories ask) and makes it the current directory. Throws BadSetting,
// naming ZIRBELOT_DATA, when it cannot, or when the directory is not the
// runner's own.
void EnterDataHome(const std::filesystem::path& dir);

}  // namespace pc
