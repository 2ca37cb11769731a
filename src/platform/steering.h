// The worms' steering as the game has it now, told to the platform for its
// controllers (pads, touch): a controller that steers a worm gives exactly
// the bytes that worm's keys give, through the one key buffer, so records
// and replays hold them as keys. The game tells it whenever the keys or the
// worms' kinds change.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pc {

inline constexpr int kWorms = 3;

struct WormSteering {
  bool human = false;
  // Up, left, right, down: one byte, or 0 and a scan code.
  std::array<std::string, 4> keys;
};
using Steering = std::array<WormSteering, kWorms>;

void TellSteering(const Steering& worms);
const Steering& CurrentSteering();

// The words of the line that shows which pad steers which worm, in the
// game's language (CP437): "Pad 1 ► Wurm 2", and `nobody` for a pad that no
// human worm is left for.
struct PadLineWords {
  std::string pad, worm, nobody;
};

// While it lives, row `row` of the screen shows which pad steers which worm
// whenever a pad is connected; with none, the screen is the game's alone.
class PadLineShown {
 public:
  PadLineShown(int row, PadLineWords words);
  ~PadLineShown();
  PadLineShown(const PadLineShown&) = delete;
  PadLineShown& operator=(const PadLineShown&) = delete;
};

struct PadLine {
  int row = 0;
  PadLineWords words;
};
// The line asked for now, if any.
const std::optional<PadLine>& CurrentPadLine();

}  // namespace pc
