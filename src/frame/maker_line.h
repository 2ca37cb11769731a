// The maker line shown on the title line and written into the data file's
// header, and the check that the program's copy of it is intact.
#pragma once

#include <cstdint>
#include <string_view>

namespace zirbelot {

inline constexpr std::string_view kMakerLine = "HOLDEN*Quarzlicht-Spielwerk,ober.kamp";

// The exit code of a program whose maker line has been tampered with.
inline constexpr int kExitDamaged = 6;

// FNV-1a over the bytes of a text.
constexpr uint32_t TextChecksum(std::string_view text) {
  uint32_t h = 0x811C9DC5u;
  for (char c : text) h = (h ^ static_cast<uint8_t>(c)) * 0x01000193u;
  return h;
}

// Ends the program with kExitDamaged and a notice on the user's terminal when
// MakerLine is not the line the program was built with.
void VerifyMakerLine();

}  // namespace zirbelot
