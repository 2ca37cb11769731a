// The sixteen colours of the text screen, the blink bit, and the attribute
// byte a foreground and a background make together.
#pragma once

#include <cstdint>

namespace zirbelot {

namespace colour {

inline constexpr uint8_t Black = 0;
inline constexpr uint8_t Blue = 1;
inline constexpr uint8_t Green = 2;
inline constexpr uint8_t Cyan = 3;
inline constexpr uint8_t Red = 4;
inline constexpr uint8_t Magenta = 5;
inline constexpr uint8_t Brown = 6;
inline constexpr uint8_t LightGray = 7;
inline constexpr uint8_t DarkGray = 8;
inline constexpr uint8_t LightBlue = 9;
inline constexpr uint8_t LightGreen = 10;
inline constexpr uint8_t LightCyan = 11;
inline constexpr uint8_t LightRed = 12;
inline constexpr uint8_t LightMagenta = 13;
inline constexpr uint8_t Yellow = 14;
inline constexpr uint8_t White = 15;

// Added to a foreground, makes it blink.
inline constexpr uint8_t Blink = 0x80;

// The attribute byte of a foreground (with its blink bit) on a background
// (only the eight dark colours are backgrounds).
constexpr uint8_t Attr(uint8_t foreground, uint8_t background) {
  return static_cast<uint8_t>(foreground | (background << 4));
}

}  // namespace colour

}  // namespace zirbelot
