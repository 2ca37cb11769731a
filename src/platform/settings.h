// The settings the game takes from the environment (ZIRBELOT_...), checked
// before the terminal is taken: a value that does not fit is refused with a
// message naming the variable and what it takes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

namespace pc {

// The exit code when a setting in the environment is not valid, or the file
// it names cannot be written.
inline constexpr int kExitBadSetting = 2;

// The message names the variable, its value and what it takes.
struct BadSetting : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws BadSetting: the variable, its value and what it takes.
[[noreturn]] void Refuse(const char* name, const std::string& takes);

// The value of the variable, or nullptr when it is not set or empty.
const char* Setting(const char* name);

// The message for a file that `name` names and that cannot be written (`why`:
// the system's reason).
std::string NotWritable(const char* name, const std::string& why);

// ZIRBELOT_SEED: a whole number from 0 to 4294967295, or nothing.
std::optional<uint32_t> SeedSetting();
// Where the game is shown (ZIRBELOT_DISPLAY): terminal, the default, or window.
enum class Display { Terminal, Window };
Display DisplaySetting();
// ZIRBELOT_PALETTE: "terminal" keeps the terminal's own colours where it
// could show the PC's exact ones; not set, the PC's.
bool TerminalPaletteSetting();
// ZIRBELOT_GAMEPADS: off leaves the game pads alone; on or not set, they play.
bool GamepadsSetting();
// A switch such as ZIRBELOT_REPLAY_HEADLESS: 1 on, 0 or not set off.
bool SwitchSetting(const char* name);
// Opens the file that `name` names for writing, emptied, with the stdio
// `mode` "w" or "wb"; nullptr when the variable is not set. Throws BadSetting
// when it cannot be opened, or when it is a file kept from the file settings:
// that is refused before anything is created or emptied.
std::FILE* FileSetting(const char* name, const char* mode);
// Keeps the file `path` from every later FileSetting: a setting that names it,
// through a link or another path too, is refused.
void KeepFromFileSettings(const std::string& path);

}  // namespace pc
