// The orderly end of the program: the last save, the mode found at start, the
// farewell and the exit code; and the same end when a signal stops the game.
#include "data_file/exit_program.h"

#include <string>
#include <utility>

#include "data_file/file_error_box.h"
#include "data_file/file_fault_note.h"
#include "data_file/score_file.h"
#include "data_file/shared_save.h"
#include "platform/console.h"
#include "platform/program.h"
#include "screen/colours.h"
#include "screen/primitives.h"
#include "state/state.h"
#include "state/texts.h"

namespace zirbelot {

namespace {

std::string exitNote;

// Writes the record and closes the file; the code of the write, or of the
// close after a successful write.
uint16_t SaveAndClose() {
  uint16_t code = RewriteScoreRecord();
  if (code != 0) return code;
  DataFile().Close();
  return DataFile().LastError();
}

void RestoreStartMode() {
  pc::SetTextAttr(colour::Attr(colour::LightGray, colour::Black));
  pc::SetTextMode(StartMode);
  pc::ClrScr();
}

void Farewell(int code) {
  WriteLine(Text(TextId::FarewellTitle));
  WriteLine("");
  if (code == 0) {
    WriteLine(Text(TextId::Farewell));
  } else {
    if (SoundOn) pc::Bell();
    WriteLine(Text(TextId::AbnormalEnd));
    if (code == 5) WriteLine(Text(TextId::DataFileFault));
  }
  WriteLine("");
}

}  // namespace

void ExitProgram(int code) {
  // Every failure of the last save, the reopen's too, shows the box; Esc there
  // ends through ExitProgram(5), which does not save.
  if (code != 5) RetryInErrorBox(SaveAndClose);
  RestoreStartMode();
  Farewell(code);
  exitNote = code == 5 ? FileFaultNote(TextId::FileFaultNote) : std::string();
  pc::Halt(code);
}

void SaveAndRestoreOnSignal() {
  exitNote.clear();
  if (ScoreFileLoaded() && SaveAndClose() != 0) exitNote = FileFaultNote(TextId::NotSavedNote);
  if (StartMode != 0) pc::SetTextMode(StartMode);
}

std::string TakeExitNote() { return std::exchange(exitNote, {}); }

}  // namespace zirbelot
