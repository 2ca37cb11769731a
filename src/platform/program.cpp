// Installing the backend and the parameters, and the program's end.
#include "platform/program.h"

#include "platform/machine/machine.h"

namespace pc {

void Install(Backend& backend, std::vector<std::string> params) {
  Machine& m = TheMachine();
  m.backend = &backend;
  m.params = std::move(params);
  m.screen.Reset(25);
}

Backend::~Backend() {
  if (TheMachine().backend == this) TheMachine().backend = nullptr;
}

std::string ParamStr(int i) {
  const auto& p = TheMachine().params;
  return i >= 1 && i <= static_cast<int>(p.size()) ? p[i - 1] : std::string();
}

void Halt(int code) { throw ProgramExit{code}; }

}  // namespace pc
