// The orderly end of the program: the last save, the mode found at start, the
// farewell and the exit code; and the same end when a signal stops the game.
#pragma once

#include <string>

namespace zirbelot {

// Saves (unless code is 5), restores the text mode, writes the farewell and
// ends the program with the exit code. With code 5 the exit note names the
// data file and the reason of its last failure.
[[noreturn]] void ExitProgram(int code);
// At a signal: one attempt to save, without boxes, once the file has been
// loaded; then the mode found at start is restored. A save that fails
// leaves the exit note that says so.
void SaveAndRestoreOnSignal();
// The line for stderr that the end of the program left (the data file and
// why it failed), or the empty text; taken once.
std::string TakeExitNote();

}  // namespace zirbelot
