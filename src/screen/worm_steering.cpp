// The worms' kinds and KeyMap as the platform's steering.
#include "screen/worm_steering.h"

#include "platform/steering.h"
#include "state/state.h"

namespace zirbelot {

// Collects all three worms in a fresh table, shifting worm and direction numbers to count from 0,
// then hands it over once.
void TellWormSteering() {
  pc::Steering worms;
  for (int q = 1; q <= 3; ++q) {
    pc::WormSteering& w = worms[static_cast<std::size_t>(q - 1)];
    w.human = Worms[q].kind == KindHuman;
    for (int d = DirUp; d <= DirDown; ++d) {
      std::string& bytes = w.keys[static_cast<std::size_t>(d - DirUp)];
      // Same byte order as the keyboard's: cursor up becomes 00h 48h, a plain A only 41h.
      if (KeyMap[q].extended[d]) bytes.push_back('\0');
      bytes.push_back(static_cast<char>(KeyMap[q].code[d]));
    }
  }
  pc::TellSteering(worms);
}

}  // namespace zirbelot
