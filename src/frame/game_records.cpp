// Recorded games and their replays.
#include "frame/game_records.h"

#include "data_file/exit_program.h"
#include "data_file/score_file.h"
#include "frame/main_loop.h"
#include "platform/recording/recording_backend.h"
#include "platform/recording/replay_backend.h"
#include "platform/recording/replay_directory.h"

namespace zirbelot {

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
  return outcome.signal != 0 ? 128 + outcome.signal : outcome.code;
}

}  // namespace

GameOutcome RunRecorded(pc::Backend& live, std::vector<std::string> params, std::FILE* out) {
  pc::rec::RecordingBackend recorder(live, out, params, {kDataFileName});
  GameOutcome outcome = RunGame(recorder, std::move(params));
  recorder.Finish(RecordedCode(outcome));
  outcome.recordLost = !recorder.Good();
  return outcome;
}

ReplayOutcome RunReplay(pc::Backend& out, std::vector<uint8_t> record) {
  pc::rec::ReplayBackend replay(out, std::move(record));
  pc::rec::ReplayDirectory directory(replay.StartFiles());
  ReplayOutcome result;
  result.outcome = RunGame(replay, replay.Params());
  result.screen = replay.LastGameScreen();
  for (const auto& f : replay.StartFiles()) result.files.push_back(pc::rec::Snapshot(f.name));
  if (const auto& end = replay.End()) {
    result.recordedEnd = true;
    result.matches = end->exitCode == RecordedCode(result.outcome) && end->screen == result.screen &&
                     end->files == result.files;
  }
  return result;
}

}  // namespace zirbelot
