// The control phase at the start of every tick.
#pragma once

namespace zirbelot {

void ReadRoundControls();
// The pause box (after the space bar or the hiding key); waits for one key.
void ShowPauseBox(bool afterBossKey);

}  // namespace zirbelot
