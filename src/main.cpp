// Starts the game on the terminal and reports how it ended: with the game's
// exit code, or, after a signal, as killed by that signal.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "frame/main_loop.h"
#include "platform/terminal/terminal_backend.h"

namespace {

// The exit code after a failure inside the program itself.
constexpr int kExitFailure = 1;

struct Outcome {
  int code;
  int signal;           // the signal that ended the game, or 0
  std::string message;  // for stderr, once the terminal is the user's again
};

// Runs the game; the backend gives the terminal back when it goes out of scope.
Outcome Play(std::vector<std::string> params) {
  pc::TerminalBackend backend;
  try {
    return {RunProgram(backend, std::move(params)), 0, {}};
  } catch (const pc::Interrupted& interrupted) {
    return {0, interrupted.signal, {}};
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
  Outcome outcome = Play(std::vector<std::string>(argv + 1, argv + argc));
  if (!outcome.message.empty()) std::fprintf(stderr, "zirbelot: %s\n", outcome.message.c_str());
  if (outcome.signal != 0) {
    std::signal(outcome.signal, SIG_DFL);
    std::raise(outcome.signal);
  }
  return outcome.code;
}
