// The box that reports a failed file operation and offers a retry.
#include <string>

#include "frame/score_file.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "screen/primitives.h"

namespace {

// Draws a box around the middle row, drops keys typed before it appeared and lets one new key
// decide: a plain Esc ends the program with code 5, while any other key returns to the caller.
constexpr uint8_t kEsc = 27;

}  // namespace

void FileErrorBox(uint16_t code) {
  // With 25 rows r is 12, and the box spans rows 8 to 16.
  const uint8_t r = ScreenRows / 2;
  ShadowBox(25, static_cast<uint8_t>(r - 4), 55, static_cast<uint8_t>(r + 4), 4, 8, 8);
  WriteAt(27, static_cast<uint8_t>(r - 2), "DATEIFEHLER " + std::to_string(code));
  WriteAt(27, r, "■ Beheben, dann"_cp);
  WriteAt(29, static_cast<uint8_t>(r + 1), "beliebige Taste");
  WriteAt(27, static_cast<uint8_t>(r + 2), "■ ESC: Ende"_cp);
  FlushKeys();
  uint8_t key = 0;
  bool extended = false;
  ReadKeyPair(key, extended);
  if (key == kEsc && !extended) ExitProgram(5);
}
