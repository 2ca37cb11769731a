// The box that reports a failed file operation and offers a retry.
#include <string>

#include "frame/score_file.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "screen/primitives.h"

namespace {

constexpr uint8_t kEsc = 27;

void WriteAt(uint8_t x, int y, std::string_view text) {
  pc::GotoXY(x, static_cast<uint8_t>(y));
  pc::Write(text);
}

}  // namespace

void FileErrorBox(uint16_t code) {
  int r = ScreenRows / 2;
  ShadowBox(25, static_cast<uint8_t>(r - 4), 55, static_cast<uint8_t>(r + 4), 4, 8, 8);
  WriteAt(27, r - 2, "DATEIFEHLER " + std::to_string(code));
  WriteAt(27, r, "■ Beheben, dann"_cp);
  WriteAt(29, r + 1, "beliebige Taste");
  WriteAt(27, r + 2, "■ ESC: Ende"_cp);
  FlushKeys();
  uint8_t key = 0;
  bool extended = false;
  ReadKeyPair(key, extended);
  if (key == kEsc && !extended) ExitProgram(5);
}
