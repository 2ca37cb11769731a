// Recorded games and their replays.
#include "frame/game_records.h"

#include "frame/data_file.h"
#include "frame/main_loop.h"
#include "platform/recording/recording_backend.h"
#include "platform/recording/replay_backend.h"
#include "platform/recording/replay_directory.h"

namespace {

// Runs the program; a signal that ends it is an outcome like an exit code.
GameOutcome Outcome(pc::Backend& backend, std::vector<std::string> params) {
  try {
    return {RunProgram(backend, std::move(params)), 0};
  } catch (const pc::Interrupted& interrupted) {
    return {0, interrupted.signal};
  }
}

// The code the record keeps: the exit code, or 128 + the signal.
int RecordedCode(const GameOutcome& outcome) {
  return outcome.signal != 0 ? 128 + outcome.signal : outcome.code;
}

bool SameScreen(const pc::TextScreen& a, const pc::TextScreen& b) {
  if (a.Rows() != b.Rows()) return false;
  for (int y = 1; y <= a.Rows(); ++y)
    for (int x = 1; x <= pc::TextScreen::kColumns; ++x)
      if (!(a.At(x, y) == b.At(x, y))) return false;
  return true;
}

}  // namespace

GameOutcome RunRecorded(pc::Backend& live, std::vector<std::string> params, std::FILE* out) {
  pc::rec::RecordingBackend recorder(live, out, params, {kDataFileName});
  GameOutcome outcome = Outcome(recorder, std::move(params));
  recorder.Finish(RecordedCode(outcome));
  return outcome;
}

ReplayOutcome RunReplay(pc::Backend& out, std::vector<uint8_t> record) {
  pc::rec::ReplayBackend replay(out, std::move(record));
  pc::rec::ReplayDirectory directory(replay.StartFiles());
  ReplayOutcome result;
  result.outcome = Outcome(replay, replay.Params());
  result.screen = replay.LastGameScreen();
  for (const auto& f : replay.StartFiles()) result.files.push_back(pc::rec::Snapshot(f.name));
  if (const auto& end = replay.End()) {
    result.recordedEnd = true;
    bool sameFiles = end->files.size() == result.files.size();
    for (std::size_t i = 0; sameFiles && i < end->files.size(); ++i)
      sameFiles = end->files[i].present == result.files[i].present && end->files[i].bytes == result.files[i].bytes;
    result.matches = end->exitCode == RecordedCode(result.outcome) && SameScreen(end->screen, result.screen) && sameFiles;
  }
  return result;
}
