// platform/pads/       game pads through SDL's game controllers, for the terminal and the window.
//
// SDL's game controllers need no window: the terminal opens only them, the
// window takes their events out of its own queue. Each pad is a key source
// (platform/controllers/pads.h): its D-pad, left stick and buttons go into
// the backend's key buffer as the keys of the worm its seat steers.
// ZIRBELOT_GAMEPADS=off leaves SDL's controllers closed.
#pragma once

#include "platform/machine/internals_only.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <chrono>
#include <map>
#include <utility>

#include "platform/controllers/pads.h"
#include "platform/keys/type_ahead.h"

namespace pc::pads {

class SdlPads {
 public:
  using Clock = std::chrono::steady_clock;

  // Opens SDL's game controllers unless the setting turns them off; a
  // machine where they cannot be opened just has no pads.
  SdlPads();
  ~SdlPads();
  SdlPads(const SdlPads&) = delete;
  SdlPads& operator=(const SdlPads&) = delete;

  bool On() const { return on_; }
  // One event of SDL's queue: a pad that came or went, a button, the stick.
  // Returns whether it was a pad's.
  bool Take(const SDL_Event& e, TypeAhead& keys);
  // For a backend that reads no SDL events of its own (the terminal): lets
  // SDL look at the pads, takes their events and drops every other one.
  void Pump(TypeAhead& keys);
  // When a wait for a key should look at the pads again: soon while a pad
  // is there, now and then for one that is plugged in; never when off.
  Clock::time_point NextLook() const;

  const ctl::Pads& Seated() const { return pads_; }
  // Whether a pad came or went since the last call: the pads' line changes.
  bool TakeSeatsChanged() { return std::exchange(seatsChanged_, false); }

 private:
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id);
  void Button(SDL_JoystickID id, uint8_t button, TypeAhead& keys);
  void Axis(SDL_JoystickID id, uint8_t axis, int16_t value, TypeAhead& keys);

  struct Opened {
    SDL_GameController* controller = nullptr;
    int x = 0, y = 0;  // the left stick
  };
  bool on_ = false;
  bool seatsChanged_ = false;
  std::map<SDL_JoystickID, Opened> opened_;
  ctl::Pads pads_;
};

}  // namespace pc::pads
