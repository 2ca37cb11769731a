// The title screen: the logo in block letters and the title line.
#pragma once

#include <string_view>

namespace zirbelot {

// The 13 characters between the opening mark and the maker line.
inline constexpr std::string_view kNoticeText = "Version 1.00 ";
static_assert(kNoticeText.size() == 13);

// background false: the full title shown once at start on short screens;
// background true: the backdrop of the setup screens.
void TitleScreen(bool background);

}  // namespace zirbelot
