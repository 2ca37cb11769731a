// Seats, and the bytes of the pads' buttons.
#include "platform/controllers/pads.h"

#include <algorithm>
#include <optional>

#include "platform/steering.h"

namespace pc::ctl {
namespace {

constexpr char kEnter = 0x0D;
constexpr char kEsc = 0x1B;
constexpr char kSpace = 0x20;
constexpr char kF2Scan = 0x3C;

}  // namespace

int WormOfSeat(int seat) {
  const Steering& worms = CurrentSteering();
  for (int q = 1; q <= kWorms; ++q)
    if (worms[static_cast<std::size_t>(q - 1)].human && --seat == 0) return q;
  return 0;
}

std::string PadKeyBytes(int seat, PadButton button) {
  switch (button) {
    case PadButton::A: return {kEnter};
    case PadButton::B: return {kEsc};
    case PadButton::Start: return {kSpace};
    case PadButton::Back: return {'\0', kF2Scan};
    default: break;
  }
  const int worm = WormOfSeat(seat);
  if (worm == 0) return {};
  return CurrentSteering()[static_cast<std::size_t>(worm - 1)].keys[static_cast<std::size_t>(button)];
}

void Pads::Connected(int64_t pad) {
  if (seats_.count(pad) != 0) return;
  int seat = 1;
  for (int taken : Seats())
    if (taken == seat) ++seat;
  seats_[pad].seat = seat;
}

void Pads::Disconnected(int64_t pad) { seats_.erase(pad); }

void Pads::Pressed(int64_t pad, PadButton button, TypeAhead& keys) {
  auto it = seats_.find(pad);
  if (it != seats_.end()) keys.Keep(PadKeyBytes(it->second.seat, button));
}

void Pads::StickAt(int64_t pad, int x, int y, TypeAhead& keys) {
  auto it = seats_.find(pad);
  if (it == seats_.end()) return;
  if (std::optional<StickWay> way = it->second.stick.At(x, y))
    keys.Keep(PadKeyBytes(it->second.seat, static_cast<PadButton>(*way)));
}

std::vector<int> Pads::Seats() const {
  std::vector<int> seats;
  for (const auto& [pad, p] : seats_) seats.push_back(p.seat);
  std::sort(seats.begin(), seats.end());
  return seats;
}

}  // namespace pc::ctl
