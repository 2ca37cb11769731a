// A stick as four direction buttons: a direction is pressed when the stick
// leaves its dead zone towards it, and not again while it is held there; it
// is pressed again after the stick came back to the middle, and another
// direction as soon as the stick turns to it.
#pragma once

#include <cstdint>
#include <optional>

namespace pc::ctl {

enum class StickWay : uint8_t { Up, Left, Right, Down };

class Stick {
 public:
  // Out of this much of the axis's half range the stick points somewhere.
  static constexpr int kDeadZone = 16000;
  // Back within this much it is in the middle again (a little hysteresis,
  // so that a stick that trembles at the zone's edge does not press twice).
  static constexpr int kMiddle = 12000;

  // The stick at (x, y), right and down positive: the direction it is
  // pressed to now, if any.
  std::optional<StickWay> At(int x, int y);

 private:
  std::optional<StickWay> held_;
};

}  // namespace pc::ctl
