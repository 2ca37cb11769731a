// The entry point and the main loop: title, settings, and then for ever level
// selection, round, the prompt after the round and the results.
#include "frame/main_loop.h"

#include "data_file/exit_program.h"
#include "data_file/score_file.h"
#include "data_file/score_record.h"
#include "frame/maker_line.h"
#include "frame/start_up.h"
#include "platform/console.h"
#include "platform/program.h"
#include "results/results.h"
#include "round/after_round.h"
#include "round/level.h"
#include "round/round_loop.h"
#include "screen/colours.h"
#include "screen/primitives.h"
#include "screen/title.h"
#include "setup/level_selection.h"
#include "setup/settings_screen.h"
#include "state/state.h"
#include "state/timing.h"

namespace zirbelot {

namespace {

// A closed window ends the program as Esc on the settings screen does; closed
// once more while the program ends (the file-error box asks), as Esc in that
// box does, as often as it comes.
int EndAsClosed() {
  int code = 0;
  for (;;) {
    try {
      ExitProgram(code);
    } catch (const pc::WindowClosed&) {
      code = 5;
    } catch (const pc::ProgramExit& exit) {
      return exit.code;
    }
  }
}

}  // namespace

int RunProgram(pc::Backend& backend, std::vector<std::string> params) {
  Game = GameState{};
  ForgetScoreFile();
  pc::Install(backend, std::move(params));
  try {
    MainLoop();
  } catch (const pc::ProgramExit& exit) {
    return exit.code;
  } catch (const pc::WindowClosed&) {
    return EndAsClosed();
  } catch (const pc::Interrupted&) {
    SaveAndRestoreOnSignal();
    throw;
  }
}

namespace {

// The full title on short screens, until a key is pressed.
void ShowFullTitle() {
  TitleScreen(false);
  FlushKeys();
  ReadKeyPair();
}

// The level selection, and the settings screen as often as it asks for it.
void ChooseLevel() {
  for (;;) {
    const LevelChoice choice = LevelSelection(Settings.level);
    Settings.level = choice.level;
    if (!choice.backToSettings) return;
    SettingsScreen();
  }
}

void ClearScreen(uint8_t attr) {
  pc::SetTextAttr(attr);
  pc::ClrScr();
}

}  // namespace

void MainLoop() {
  MakerLine = kMakerLine;
  BuildExpectedHeader();
  StartUp();
  if (ScreenRows < 43) ShowFullTitle();
  TitleScreen(true);
  SettingsScreen();
  for (bool firstPass = true;; firstPass = false) {
    if (!firstPass) TitleScreen(true);
    ChooseLevel();
    ResetRound();
    ScaledDelay(100);
    ClearScreen(colour::Attr(colour::Black, colour::Black));
    BuildLevel(Settings.level);
    PlayRound();
    EndOfRoundPrompt();
    ShowResults();
    WaitAfterResults();
    ClearScreen(colour::Attr(colour::LightGray, colour::LightGray));
  }
}

}  // namespace zirbelot
