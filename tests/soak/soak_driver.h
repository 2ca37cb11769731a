// A player that never tires: it looks at the screen before every wait of the
// program and answers what it sees with random but purposeful keys, so whole
// games run headless through setup, level selection, rounds and results.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "platform/scripted/scripted_backend.h"

namespace zirbelot {

struct SoakFindings {
  int games = 0;
  int rounds = 0;
  int resultsScreens = 0;
  std::string fault;  // empty while everything holds
};

class SoakDriver {
 public:
  SoakDriver(pc::ScriptedBackend& backend, uint32_t seed, int rounds, SoakFindings& findings);
  // Called before every wait of the program.
  void OnWait();

 private:
  enum class Phase { Unknown, Setup, LevelChoice, Round, Pause, Prompt, Results };
  Phase Look() const;
  bool Shows(int x, int y, const std::string& utf8) const;
  bool Chance(double p) { return std::uniform_real_distribution<>(0, 1)(rng_) < p; }
  int Pick(int n) { return std::uniform_int_distribution<>(0, n - 1)(rng_); }

  void Setup();
  void LevelChoice();
  void RoundKey();
  void CheckDataFile();
  // Keys come a moment later, as a player presses them; a flush of the
  // keyboard buffer in between does not swallow them.
  void Push(const std::string& keys) { backend_.KeysAt(backend_.NowMs() + 20 + Pick(80), keys); }

  pc::ScriptedBackend& backend_;
  std::mt19937 rng_;
  int roundsLeft_;
  SoakFindings& findings_;
  Phase last_ = Phase::Unknown;
  bool answered_ = false;  // a one-time answer for this screen was given
  bool hidden_ = false;
  uint64_t roundStartMs_ = 0;
  bool escSent_ = false;
};

}  // namespace zirbelot
