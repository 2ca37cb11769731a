// The one small interface behind which a backend stands in for the old machine:
// the terminal backend for play, the scripted backend for tests. Everything the
// game cannot predict (keys, clock readings, the seed) passes through here.
#pragma once

#include <array>
#include <csignal>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace pc {

class TextScreen;

// Text modes by the old console's numbers.
inline constexpr uint16_t kModeText = 3;              // 80 x 25 in colour
inline constexpr uint16_t kModeMono = 7;              // 80 x 25 monochrome
inline constexpr uint16_t kModeSmallFont = 3 + 256;   // 80 columns, 8 x 8 font: 43 or 50 rows
inline constexpr uint16_t kModeHost = 0xFFFF;         // the mode found at start (the user's terminal)

// The rows a game screen can have, and those a text mode can give: the small
// font gives as many of them as the terminal has room for, the others 25.
constexpr bool IsScreenRowCount(int rows) { return rows == 25 || rows == 43 || rows == 50; }
constexpr bool ModeGivesRows(uint16_t mode, int rows) {
  return mode == kModeSmallFont ? IsScreenRowCount(rows) : rows == 25;
}

struct TimeOfDay {
  uint8_t hour = 0, minute = 0, second = 0, hundredth = 0;
};

// The signals that end the game in order, the only ones a record holds.
inline constexpr std::array<int, 3> kEndSignals = {SIGINT, SIGTERM, SIGHUP};

// Thrown out of a wait when one of kEndSignals asks the program to end; the
// entry point ends the game in order and reports the signal.
struct Interrupted {
  int signal;
};

// Thrown out of a wait when the user closes the game's window; the program
// ends as Esc on the settings screen ends it.
struct WindowClosed {};

class Backend {
 public:
  // A backend that goes is no longer the installed one.
  virtual ~Backend();

  // Console. SetMode returns the number of rows the mode gives; kModeHost hands
  // the screen back to the user. Present shows the screen model; the platform
  // calls it before every wait. HostText and HostLineBreak carry what the game
  // writes while the mode is kModeHost (help text, farewell).
  virtual int SetMode(uint16_t mode) = 0;
  virtual uint16_t CurrentMode() const = 0;
  virtual void Present(const TextScreen& screen) = 0;
  virtual void HostText(std::string_view cp437) = 0;
  virtual void HostLineBreak() = 0;
  virtual void Bell() = 0;

  // Keyboard: whether a key byte is waiting, and one byte (blocks). An extended
  // key arrives as 0 and then its scan code.
  virtual bool KeyWaiting() = 0;
  virtual uint8_t ReadKeyByte() = 0;

  // Speaker: a square wave of hz, 0 = silence.
  virtual void Tone(uint16_t hz) = 0;

  // Time: a blocking delay, the time of day, and the seed of the generator.
  virtual void Delay(uint16_t ms) = 0;
  virtual TimeOfDay Now() = 0;
  virtual uint32_t Seed() = 0;

  // Files that other instances of the game share where a file lock does not
  // reach them (the page's other tabs): TakeSharedFiles waits until this game
  // alone may change them and brings them up to date; GiveSharedFiles hands
  // them to the others again with this game's changes. The data file's lock
  // calls them; where a file lock is all it takes they do nothing.
  virtual void TakeSharedFiles() {}
  virtual void GiveSharedFiles() {}
};

}  // namespace pc
