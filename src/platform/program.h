// The program's parameters and its end: Halt throws ProgramExit, which the entry
// point turns into the exit code, so tests can run the program to its end.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"

namespace pc {

struct ProgramExit {
  int code;
};

// Installs the backend and the parameters (without the program name) for a run.
void Install(Backend& backend, std::vector<std::string> params);

// Parameter i (1-based); the empty text when there is none.
std::string ParamStr(int i);

[[noreturn]] void Halt(int code);

}  // namespace pc
