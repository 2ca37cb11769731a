// Reads a screen dump (the text the game writes after a headless replay: per
// row its glyphs as UTF-8, then its attributes as two hex digits per cell)
// back into a TextScreen.
#pragma once

#include <string>
#include <string_view>

#include "platform/text_screen.h"

namespace tools {

// Fills the screen from the dump; returns what is wrong with it, or "" if nothing.
std::string ReadScreenDump(std::string_view dump, pc::TextScreen& screen);

}  // namespace tools
