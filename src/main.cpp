// Starts the game on the terminal.
#include "frame/main_loop.h"
#include "platform/scripted_backend.h"

int main(int argc, char** argv) {
  pc::ScriptedBackend backend;  // Not built yet: the terminal backend replaces this.
  return RunProgram(backend, std::vector<std::string>(argv + 1, argv + argc));
}
