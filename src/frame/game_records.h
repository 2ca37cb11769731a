// Playing the game with a record being made, and playing a record back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/recording/live_source.h"
#include "platform/recording/record_format.h"
#include "platform/text_screen.h"

namespace zirbelot {

struct GameOutcome {
  int code = 0;    // the exit code, when no signal ended the game
  int signal = 0;  // the signal that ended it, or 0
  bool recordLost = false;  // some of the record could not be written
  std::string note;         // for stderr: the data file and why it failed, or empty
};

// Runs the program; a signal that ends it is an outcome like an exit code.
GameOutcome RunGame(pc::Backend& backend, std::vector<std::string> params);

// Runs the program on `live` and records it into `out` (closed at the end);
// `stream`: flushed at every present, for those who follow the game live.
// Throws pc::rec::RecordLost, before the game starts, when the record cannot
// be written at all.
GameOutcome RunRecorded(pc::Backend& live, std::vector<std::string> params, std::FILE* out,
                        bool stream = false);

struct ReplayOutcome {
  GameOutcome outcome;
  pc::TextScreen screen;                      // the last game screen
  std::vector<pc::rec::FileSnapshot> files;   // the data file as the replay left it
  bool cut = false;                           // the record ended before the game did
  bool recordedEnd = false;                   // the record has its closing event
  bool matches = false;                       // ... and the replay ended just as it says
};

// Sets the language of the game's texts to the one the record names (German
// where it names none), as a replay of it shows them. Throws
// pc::rec::OutOfStep for a broken start or a language the game does not know.
void TakeRecordedLanguage(const std::vector<uint8_t>& record);

// Plays a record back with screen, sound and delays going to `out`, in a
// temporary directory holding the files as they were when it was made, in
// the language the record names. Throws pc::rec::OutOfStep when the game and
// the record part ways; a record that just ends early stops the replay there
// (`cut`).
ReplayOutcome RunReplay(pc::Backend& out, std::vector<uint8_t> record);

// Follows a live game stream from its start: the replay catches up, then goes
// on in step with the host's game; a stream that stops before the game's end
// is `cut`.
ReplayOutcome RunFollow(pc::Backend& out, pc::rec::LiveSource& stream);

}  // namespace zirbelot
