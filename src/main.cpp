// Starts the game on the terminal and reports how it ended: with the game's
// exit code, or, after a signal, as killed by that signal.
//
// ZIRBELOT_RECORD=file records the game into file; ZIRBELOT_REPLAY=file plays
// a record back at its own pace, or as fast as possible without a terminal
// when ZIRBELOT_REPLAY_HEADLESS=1 (ZIRBELOT_REPLAY_DUMP=file then receives
// the last screen as text). ZIRBELOT_LANG=en shows the game in English; de or
// no value keeps it German.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "frame/game_records.h"
#include "platform/recording/screen_dump.h"
#include "platform/scripted_backend.h"
#include "platform/terminal/terminal_backend.h"
#include "state/texts.h"

namespace {

// The exit code after a failure inside the program itself.
constexpr int kExitFailure = 1;
// The exit code of a setting that has a value the game cannot use.
constexpr int kExitBadSetting = 2;

struct Outcome {
  int code;
  int signal;           // the signal that ended the game, or 0
  std::string message;  // for stderr, once the terminal is the user's again
};

const char* Setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// Sets the language of the game's texts from ZIRBELOT_LANG; false, after a
// line on stderr, for a value that names no language of the game.
bool ChooseLanguage() {
  const char* value = Setting("ZIRBELOT_LANG");
  std::optional<zirbelot::Language> language = zirbelot::LanguageNamed(value != nullptr ? value : "");
  if (!language) {
    std::fprintf(stderr, "zirbelot: ZIRBELOT_LANG takes de or en, not \"%s\"\n", value);
    return false;
  }
  zirbelot::GameLanguage = *language;
  return true;
}

Outcome Replay(const char* path) {
  auto record = pc::rec::ReadWholeFile(path);
  auto finish = [](const zirbelot::ReplayOutcome& r) {
    std::string message = !r.recordedEnd ? "the record has no end; the replay stopped with the game"
                          : r.matches    ? "the replay ended as recorded"
                                         : "the replay did not end as recorded";
    if (const char* dump = Setting("ZIRBELOT_REPLAY_DUMP")) std::ofstream(dump) << pc::rec::ScreenDump(r.screen);
    return Outcome{r.outcome.code, r.outcome.signal, message};
  };
  if (Setting("ZIRBELOT_REPLAY_HEADLESS")) {
    pc::ScriptedBackend headless(50, 0);
    headless.SetIdleLimitMs(UINT64_MAX);
    return finish(zirbelot::RunReplay(headless, std::move(record)));
  }
  pc::TerminalBackend terminal;
  return finish(zirbelot::RunReplay(terminal, std::move(record)));
}

Outcome Play(std::vector<std::string> params) {
  if (const char* path = Setting("ZIRBELOT_REPLAY")) return Replay(path);
  pc::TerminalBackend backend;
  if (const char* path = Setting("ZIRBELOT_RECORD")) {
    std::FILE* out = std::fopen(path, "wb");
    if (out == nullptr) return {kExitFailure, 0, std::string("cannot write the record ") + path};
    zirbelot::GameOutcome o = zirbelot::RunRecorded(backend, std::move(params), out);
    return {o.code, o.signal, {}};
  }
  zirbelot::GameOutcome o = zirbelot::RunGame(backend, std::move(params));
  return {o.code, o.signal, {}};
}

Outcome Guarded(std::vector<std::string> params) {
  try {
    return Play(std::move(params));
  } catch (const pc::TerminalUnusable& unusable) {
    return {pc::kExitTerminalUnusable, 0, unusable.what()};
  } catch (const std::exception& failure) {
    return {kExitFailure, 0, failure.what()};
  } catch (...) {
    return {kExitFailure, 0, "unexpected failure"};
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!ChooseLanguage()) return kExitBadSetting;
  Outcome outcome = Guarded(std::vector<std::string>(argv + 1, argv + argc));
  if (!outcome.message.empty()) std::fprintf(stderr, "zirbelot: %s\n", outcome.message.c_str());
  if (outcome.signal != 0) {
    std::signal(outcome.signal, SIG_DFL);
    std::raise(outcome.signal);
  }
  return outcome.code;
}
