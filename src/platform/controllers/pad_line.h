// The line that shows which pad steers which worm, put over the game's
// screen by the backends that have pads, while the game asks for it (see
// platform/steering.h) and a pad is connected. It is theirs alone: the
// game's screen model, and so every record, never holds it.
#pragma once

#include "platform/machine/internals_only.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controllers/pads.h"
#include "platform/steering.h"
#include "platform/text_screen.h"

namespace pc::ctl {

// The line's text in CP437 for the seats taken: "Pad 1 ► Wurm 2   Pad 2 ► …".
std::string PadLineText(const std::vector<int>& seats, const PadLineWords& words);

class PadLineOverlay {
 public:
  // The first column of the line, under the worms' panels.
  static constexpr int kColumn = 5;

  // The screen to show: `model` with the line over it when it is due. The
  // same object every time, new whenever the model or the line changed.
  const TextScreen& Over(const TextScreen& model, const Pads& pads);

 private:
  TextScreen shown_;
  uint64_t modelGeneration_ = UINT64_MAX;
  int row_ = 0;
  std::string line_;
};

}  // namespace pc::ctl
