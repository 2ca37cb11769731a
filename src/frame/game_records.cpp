// Recorded games and their replays.
#include "frame/game_records.h"

#include "data_file/exit_program.h"
#include "data_file/score_file.h"
#include "frame/main_loop.h"
#include "platform/recording/recording_backend.h"
#include "platform/recording/replay_backend.h"
#include "platform/recording/replay_directory.h"
#include "state/texts.h"

namespace zirbelot {

// Runs the game live, with a record being made, or from a record, and turns the way it ended into
// a result for the caller. RunGame is the core of all three: it turns a signal into an outcome and
// lets other exceptions pass, which is how the end of a record reaches Replayed. RunReplay and
// RunFollow differ only in the source they give the ReplayBackend. Recording and replay both
// reduce the ending to RecordedCode, so that the two can be compared.
GameOutcome RunGame(pc::Backend& backend, std::vector<std::string> params) {
  GameOutcome outcome;
  try {
    outcome.code = RunProgram(backend, std::move(params));
  } catch (const pc::Interrupted& interrupted) {
    outcome.signal = interrupted.signal;
  }
  outcome.note = TakeExitNote();
  return outcome;
}

namespace {

// The code the record keeps: the exit code, or 128 + the signal.
int RecordedCode(const GameOutcome& outcome) {
  // A signal takes precedence, as `code` is then still 0: signal 2 gives 130.
  return outcome.signal != 0 ? 128 + outcome.signal : outcome.code;
}

// The game's texts in the language the record names, German where it names none.
void UseRecordedLanguage(const std::string& recorded) {
  std::optional<Language> language = LanguageNamed(recorded);
  if (!language) throw pc::rec::OutOfStep("the record names the language \"" + recorded + "\", which the game does not know");
  GameLanguage = *language;
}

}  // namespace

GameOutcome RunRecorded(pc::Backend& live, std::vector<std::string> params, std::FILE* out, bool stream) {
  pc::rec::RecordingBackend recorder(live, out, params, {kDataFileName}, std::string(LanguageName(GameLanguage)),
                                     stream);
  GameOutcome outcome = RunGame(recorder, std::move(params));
  // Finish comes before Good(), so that the answer covers the closing of the record too.
  recorder.Finish(RecordedCode(outcome));
  outcome.recordLost = !recorder.Good();
  return outcome;
}

namespace {

// The exit code of a replay whose record ended before the game did.
constexpr int kExitCut = 1;

ReplayOutcome Replayed(pc::rec::ReplayBackend& replay) {
  // Must come before the game runs, because StartUp looks up the level names in the current
  // language.
  UseRecordedLanguage(replay.Language());
  // Has to live until the files are snapshotted below, since the game leaves them in this
  // directory.
  pc::rec::ReplayDirectory directory(replay.StartFiles());
  ReplayOutcome result;
  try {
    result.outcome = RunGame(replay, replay.Params());
  } catch (const pc::rec::RecordEnds&) {
    result.cut = true;
    // RunGame did not return here, so the rest of the outcome keeps its defaults: no signal and an
    // empty note.
    result.outcome.code = kExitCut;
  }
  result.screen = replay.LastGameScreen();
  for (const auto& f : replay.StartFiles()) result.files.push_back(pc::rec::Snapshot(f.name));
  if (const auto& end = replay.End()) {
    result.recordedEnd = true;
    // Exit code, last screen and files must all agree. Without a closing event there is nothing to
    // compare, and `matches` stays false.
    result.matches = end->exitCode == RecordedCode(result.outcome) && end->screen == result.screen &&
                     end->files == result.files;
  }
  return result;
}

}  // namespace

ReplayOutcome RunReplay(pc::Backend& out, std::vector<uint8_t> record) {
  pc::rec::ReplayBackend replay(out, std::move(record));
  return Replayed(replay);
}

ReplayOutcome RunFollow(pc::Backend& out, pc::rec::LiveSource& stream) {
  pc::rec::ReplayBackend replay(out, stream);
  return Replayed(replay);
}

// Reads just the start of the record, so the language can be set before a display is opened and
// its notices are chosen.
void TakeRecordedLanguage(const std::vector<uint8_t>& record) {
  pc::rec::RecordReader reader(record);
  UseRecordedLanguage(pc::rec::ReadStart(reader).language);
}

}  // namespace zirbelot
