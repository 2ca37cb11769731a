// The game's name in block letters, as the title screen shows it.
#pragma once

namespace zirbelot {

// TitleLogo := the stored logo, whose set cells hold FFh, with every FFh
// replaced by 01h (☺).
void UnpackTitleLogo();

}  // namespace zirbelot
