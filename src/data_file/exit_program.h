// The orderly end of the program: the last save, the mode found at start, the
// farewell and the exit code; and the same end when a signal stops the game.
#pragma once

namespace zirbelot {

// Saves (unless code is 5), restores the text mode, writes the farewell and
// ends the program with the exit code.
[[noreturn]] void ExitProgram(int code);
// At a signal: one attempt to save, without boxes, once the file has been
// loaded; then the mode found at start is restored.
void SaveAndRestoreOnSignal();

}  // namespace zirbelot
