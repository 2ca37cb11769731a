// The program's entry point: start-up, title, settings, and the endless cycle of
// level selection, round, end-of-round picture and results.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"

namespace zirbelot {

// Runs the whole program on a backend with the command-line parameters (without
// the program name) and returns its exit code. A signal that arrives at a wait
// ends the game in order (the data file saved, the mode restored) and leaves
// as pc::Interrupted for the caller to report. A closed window ends it as Esc
// on the settings screen does.
int RunProgram(pc::Backend& backend, std::vector<std::string> params);

// The main loop; it returns only through ExitProgram.
[[noreturn]] void MainLoop();

}  // namespace zirbelot
