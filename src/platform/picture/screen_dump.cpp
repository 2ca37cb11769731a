// Screen dumps.
#include "platform/picture/screen_dump.h"

#include <cstdio>

namespace pc {

std::string ScreenDump(const TextScreen& screen) {
  std::string out;
  for (int y = 1; y <= screen.Rows(); ++y) {
    out += screen.RowText(y);
    out += '\n';
    for (int x = 1; x <= TextScreen::kColumns; ++x) {
      char hex[3];
      // Two digits and the terminating zero fill the three chars exactly; the padding keeps
      // columns aligned, as 7 becomes "07".
      std::snprintf(hex, sizeof hex, "%02X", screen.At(x, y).attr);
      out += hex;
    }
    out += '\n';
  }
  return out;
}

}  // namespace pc
