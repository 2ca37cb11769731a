// The box that reports a failed file operation and offers a retry.
#include "data_file/file_error_box.h"

#include <string>

#include "data_file/exit_program.h"
#include "platform/console.h"
#include "screen/colours.h"
#include "screen/key_codes.h"
#include "screen/primitives.h"
#include "state/state.h"
#include "state/texts.h"

namespace zirbelot {

void FileErrorBox(uint16_t code) {
  // With 50 rows r is 25 and the box covers rows 21 to 29; with 25 rows r is 12 and it covers 8 to
  // 16.
  const uint8_t r = ScreenRows / 2;
  ShadowBox({25, static_cast<uint8_t>(r - 4), 55, static_cast<uint8_t>(r + 4)}, colour::Red,
            colour::DarkGray, colour::DarkGray);
  WriteAt(27, static_cast<uint8_t>(r - 2), std::string(Text(TextId::FileError)) + std::to_string(code));
  WriteAt(27, r, Text(TextId::FileErrorFix));
  WriteAt(29, static_cast<uint8_t>(r + 1), Text(TextId::FileErrorAnyKey));
  WriteAt(27, static_cast<uint8_t>(r + 2), Text(TextId::FileErrorQuit));
  // Keys typed before the box appeared are dropped, so that an earlier Esc cannot end the program
  // unseen.
  FlushKeys();
  if (ReadKeyPair().IsPlain(key::Escape)) ExitProgram(5);
}

void RetryInErrorBox(uint16_t (*attempt)()) {
  // The attempt is run again from its beginning, so it must be repeatable after failing halfway.
  for (uint16_t code = attempt(); code != 0; code = attempt()) FileErrorBox(code);
}

}  // namespace zirbelot
