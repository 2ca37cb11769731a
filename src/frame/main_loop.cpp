// The entry point and the main loop.
#include "frame/main_loop.h"

#include "frame/score_file.h"
#include "frame/start_up.h"
#include "frame/state.h"
#include "platform/program.h"

int RunProgram(pc::Backend& backend, std::vector<std::string> params) {
  Game = GameState{};
  pc::Install(backend, std::move(params));
  try {
    MainLoop();
  } catch (const pc::ProgramExit& exit) {
    return exit.code;
  } catch (const pc::Interrupted&) {
    SaveAndRestoreOnSignal();
    throw;
  }
}

void MainLoop() {
  StartUp();
  ExitProgram(0);  // Not built yet.
}
