// The keys the screens act on: character codes of ordinary keys, and scan
// codes of the extended keys (the ones the keyboard reports as 0 first).
#pragma once

#include <cstdint>

namespace zirbelot {

namespace key {

inline constexpr uint8_t CtrlD = 0x04;
inline constexpr uint8_t Backspace = 0x08;
inline constexpr uint8_t Enter = 0x0D;
inline constexpr uint8_t CtrlS = 0x13;
inline constexpr uint8_t Paragraph = 0x15;  // the § key of the German keyboard
inline constexpr uint8_t CtrlY = 0x19;
inline constexpr uint8_t Escape = 0x1B;
inline constexpr uint8_t Blank = 0x20;
inline constexpr uint8_t CtrlBackspace = 0x7F;

// Scan codes.
inline constexpr uint8_t F2 = 0x3C;
inline constexpr uint8_t F3 = 0x3D;
inline constexpr uint8_t F4 = 0x3E;
inline constexpr uint8_t F5 = 0x3F;
inline constexpr uint8_t F6 = 0x40;
inline constexpr uint8_t Home = 0x47;
inline constexpr uint8_t CursorUp = 0x48;
inline constexpr uint8_t PageUp = 0x49;
inline constexpr uint8_t CursorLeft = 0x4B;
inline constexpr uint8_t CursorRight = 0x4D;
inline constexpr uint8_t End = 0x4F;
inline constexpr uint8_t CursorDown = 0x50;
inline constexpr uint8_t PageDown = 0x51;
inline constexpr uint8_t Insert = 0x52;
inline constexpr uint8_t Delete = 0x53;

}  // namespace key

}  // namespace zirbelot
