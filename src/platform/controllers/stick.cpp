// The stick's dead zone and its one press per push.
#include "platform/controllers/stick.h"

#include <cstdlib>

namespace pc::ctl {
namespace {

// How far the stick points towards `way`.
int Towards(StickWay way, int x, int y) {
  switch (way) {
    case StickWay::Up: return -y;
    case StickWay::Left: return -x;
    case StickWay::Right: return x;
    case StickWay::Down: return y;
  }
  return 0;
}

}  // namespace

std::optional<StickWay> Stick::At(int x, int y) {
  const int ax = std::abs(x), ay = std::abs(y);
  if ((ax > ay ? ax : ay) <= kMiddle) {
    held_.reset();
    return std::nullopt;
  }
  // Held on past a diagonal until the stick has left the held direction's
  // zone: a stick turned from right to up presses up once, never right again.
  if (held_ && Towards(*held_, x, y) > kDeadZone) return std::nullopt;
  const StickWay way = ax > ay ? (x < 0 ? StickWay::Left : StickWay::Right) : (y < 0 ? StickWay::Up : StickWay::Down);
  if (Towards(way, x, y) <= kDeadZone || held_ == way) return std::nullopt;
  held_ = way;
  return way;
}

}  // namespace pc::ctl
