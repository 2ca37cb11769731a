// The tireless player of the soak test.
#include "soak/soak_driver.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "results/results_layout.h"
#include "state/state.h"

namespace zirbelot {

namespace {

constexpr uint64_t kRoundLimitMs = 40ull * 60 * 1000;  // virtual time; then Esc ends the round
constexpr uint64_t kHangMs = 60ull * 60 * 1000;        // a round still running then has hung

const uint8_t kSteeringScans[] = {0x47, 0x48, 0x49, 0x4B, 0x4C, 0x4D, 0x4F, 0x50, 0x51, 0x52, 0x53};

}  // namespace

SoakDriver::SoakDriver(pc::ScriptedBackend& backend, uint32_t seed, int rounds, SoakFindings& findings)
    : backend_(backend), rng_(seed), roundsLeft_(rounds), findings_(findings) {}

bool SoakDriver::Shows(int x, int y, const std::string& utf8) const {
  const auto& s = pc::Screen();
  if (y < 1 || y > s.Rows()) return false;
  std::string bytes;
  for (int i = 0; x + i <= 80 && bytes.size() < 80; ++i) bytes += static_cast<char>(s.At(x + i, y).ch);
  return cp437::ToUtf8(bytes).rfind(utf8, 0) == 0;
}

SoakDriver::Phase SoakDriver::Look() const {
  int r = ScreenRows;
  if (r == 0) return Phase::Unknown;
  if (Shows(41, r - 15, "INFORMATIONEN:")) return Phase::Setup;
  if (Shows(71, r - 5, "?¿?¿")) return Phase::LevelChoice;
  if (Shows(33, r / 2, "Weiterspielen:")) return Phase::Pause;
  if (Shows(29, r - 1, "F4 / Beliebige Taste...")) return Phase::Prompt;
  if (Shows(4, LineText(1), "E H R U N G E N")) return Phase::Results;
  if (Shows(3, r, "Level ")) return Phase::Round;
  return Phase::Unknown;
}

void SoakDriver::OnWait() {
  if (!findings_.fault.empty()) return;
  Phase now = Look();
  if (now != last_) {
    if (now == Phase::Round && last_ != Phase::Pause) {
      roundStartMs_ = backend_.NowMs();
      escSent_ = false;
      ++findings_.rounds;
    }
    if (now == Phase::Results) {
      ++findings_.resultsScreens;
      CheckDataFile();
    }
    answered_ = false;
    last_ = now;
  }
  if (backend_.KeysLeft() > 0) return;
  switch (now) {
    case Phase::Setup: Setup(); break;
    case Phase::LevelChoice: LevelChoice(); break;
    case Phase::Round: RoundKey(); break;
    case Phase::Pause: hidden_ = false; Push("x"); break;
    case Phase::Prompt: Push(Chance(0.2) ? pc::Ext(0x3E) : Chance(0.1) ? pc::Ext(0x3C) : "x"); break;
    case Phase::Results: Push(Chance(0.1) ? pc::Ext(0x3C) : " "); break;
    case Phase::Unknown: Push(hidden_ ? pc::Ext(0x3D) : " "); break;
  }
}

// Decides every worm's kind, name and sometimes keys, then leaves the setup;
// with no rounds left, ends the program.
void SoakDriver::Setup() {
  if (answered_) {
    Push("\r");  // the answers were refused (all switched off, say): go on down
    return;
  }
  answered_ = true;
  if (roundsLeft_ <= 0) {
    Push("\x1b");
    return;
  }
  int targets[4] = {0, Pick(3), Pick(3), Pick(3)};
  if (targets[1] == KindNone && targets[2] == KindNone && targets[3] == KindNone) targets[Pick(3) + 1] = KindHuman;
  std::string keys;
  for (int q = 1; q <= 3; ++q) {
    int presses = (targets[q] - Worms[q].kind + 3) % 3;
    for (int i = 0; i < presses; ++i) keys += pc::Ext(0x3F);  // F5
    if (Chance(0.2)) {
      keys += pc::Ext(0x40);  // F6: four new keys
      for (int d = 0; d < 4; ++d)
        keys += Chance(0.5) ? pc::Ext(kSteeringScans[Pick(11)]) : std::string(1, static_cast<char>('A' + Pick(26)));
    }
    if (targets[q] == KindHuman) {
      keys += '\x19';  // Ctrl-Y, then a name of random bytes (refused ones end the editing)
      for (int n = Pick(20) + 1; n > 0; --n) keys += static_cast<char>(Pick(224) + 32);
      keys += "Q";
    }
    keys += Chance(0.1) ? pc::Ext(0x50) : "\r";
  }
  Push(keys);
}

// Picks a level, or with no rounds left goes back to the settings to end there.
// The screen stays as it is until the round is drawn: answer once per visit.
void SoakDriver::LevelChoice() {
  if (answered_) return;
  if (roundsLeft_ <= 0) {
    answered_ = true;
    Push(Chance(0.5) ? "\x1b" : pc::Ext(0x48));  // back to the settings, to end there
    return;
  }
  if (Chance(0.3)) {
    const uint8_t moves[] = {0x4B, 0x4D, 0x47, 0x4F, 0x3C};
    Push(pc::Ext(moves[Pick(5)]));
    return;
  }
  --roundsLeft_;
  answered_ = true;
  Push(Chance(0.2) ? std::string(Chance(0.5) ? " " : "\r") : std::string(1, static_cast<char>('0' + Pick(10))));
}

void SoakDriver::RoundKey() {
  uint64_t elapsed = backend_.NowMs() - roundStartMs_;
  if (elapsed > kHangMs) {
    findings_.fault = "a round did not end, even after Esc";
    Push("\x1b");
    return;
  }
  if (elapsed > kRoundLimitMs && !escSent_) {
    escSent_ = true;
    Push("\x1b");
    return;
  }
  if (!Chance(0.08)) return;
  int q = Pick(3) + 1, d = Pick(4) + 1;
  double roll = std::uniform_real_distribution<>(0, 1)(rng_);
  if (roll < 0.002) {
    Push("\x1b");
  } else if (roll < 0.006) {
    Push(" ");
  } else if (roll < 0.008) {
    hidden_ = true;
    Push(pc::Ext(0x3D));  // F3
  } else if (roll < 0.012) {
    Push(pc::Ext(0x3C));  // F2
  } else if (roll < 0.05) {
    Push(std::string(1, static_cast<char>(Pick(255) + 1)));  // any byte at all
  } else if (KeyMap[q].extended[d]) {
    Push(pc::Ext(KeyMap[q].code[d]));
  } else {
    uint8_t c = KeyMap[q].code[d];
    if (c >= 'A' && c <= 'Z' && Chance(0.5)) c = static_cast<uint8_t>(c - 'A' + 'a');
    Push(std::string(1, static_cast<char>(c)));
  }
}

void SoakDriver::CheckDataFile() {
  std::ifstream in("ZIRBELOT.DAT", std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() != 1712) {
    findings_.fault = "the data file has " + std::to_string(bytes.size()) + " bytes after a results screen";
    return;
  }
  if (bytes[0] != 67 || !std::equal(bytes.begin() + 1, bytes.begin() + 68, ExpectedHeader.chars.begin()))
    findings_.fault = "the data file's header is broken after a results screen";
}

}  // namespace zirbelot
