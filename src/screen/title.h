// The title screen: the logo in block letters and the title line.
#pragma once

namespace zirbelot {

// background false: the full title shown once at start on short screens;
// background true: the backdrop of the setup screens.
void TitleScreen(bool background);

}  // namespace zirbelot
