// The keyboard buffer: whether a key is waiting, and one byte of it. An
// extended key arrives as two bytes, 0 and then its scan code.
#pragma once

#include <cstdint>

namespace pc {

bool KeyPressed();
uint8_t ReadKey();

// While it lives, `key` pauses the game (a round): a backend whose player
// looks away, as on a hidden page, presses it.
class PauseKey {
 public:
  explicit PauseKey(uint8_t key);
  ~PauseKey();
  PauseKey(const PauseKey&) = delete;
  PauseKey& operator=(const PauseKey&) = delete;
};
// The key that pauses the game now, or 0 while nothing can be paused.
uint8_t CurrentPauseKey();

}  // namespace pc
