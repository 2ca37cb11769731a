// A screen as text for people and diffs: per row the glyphs as UTF-8, then the
// attributes as two hex digits per cell.
#pragma once

#include <string>

#include "platform/text_screen.h"

namespace pc {

std::string ScreenDump(const TextScreen& screen);

}  // namespace pc
