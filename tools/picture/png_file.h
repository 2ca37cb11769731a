// Writes a picture as an 8-bit RGB PNG file (through libpng).
#pragma once

#include <string>

#include "platform/picture/picture.h"

namespace tools {

// Returns what went wrong, or "" once the file is written.
std::string WritePng(const std::string& path, const pc::picture::Image& image);

}  // namespace tools
