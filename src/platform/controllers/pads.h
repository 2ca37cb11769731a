// platform/controllers/   what pads and touch share: seats, the keys of their buttons, the stick, the pads' line.
//
// The game pads of a backend as key sources. Pads take seats in the order
// they come: seat n steers the n-th human worm. A pad that goes frees its
// seat and leaves every other pad where it sits, so a pad that comes or goes
// during a round changes nothing but its own worm's input. What a pad gives
// goes into the key buffer as the bytes the worm's keys give (see
// platform/steering.h); the backend's own events say which pad did what.
#pragma once

#include "platform/machine/internals_only.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/controllers/stick.h"
#include "platform/keys/type_ahead.h"

namespace pc::ctl {

// The buttons of a pad, by what they mean to the game: the four directions
// (the D-pad, and the left stick), A, B, Start and Back (Select).
enum class PadButton : uint8_t { Up, Left, Right, Down, A, B, Start, Back };

// The bytes a button of the pad on `seat` (1 and up) gives now: a direction
// gives that key of the seat's worm (nothing when no human worm is left for
// the seat); A Enter, B Esc, Start the space bar (the pause key of a round)
// and Back F2.
std::string PadKeyBytes(int seat, PadButton button);

// The worm that seat n steers: the n-th human worm, or 0.
int WormOfSeat(int seat);

class Pads {
 public:
  // A pad by the backend's id for it.
  void Connected(int64_t pad);
  void Disconnected(int64_t pad);
  // A button pressed (never repeated while held): its bytes go into `keys`.
  void Pressed(int64_t pad, PadButton button, TypeAhead& keys);
  // The left stick now, each axis -32768..32767 (right and down positive).
  void StickAt(int64_t pad, int x, int y, TypeAhead& keys);

  bool Any() const { return !seats_.empty(); }
  // The seats taken, from the lowest.
  std::vector<int> Seats() const;

 private:
  struct Pad {
    int seat = 0;
    Stick stick;
  };
  std::map<int64_t, Pad> seats_;
};

}  // namespace pc::ctl
