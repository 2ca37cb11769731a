// SDL's game controllers as the pads' events.
#include "platform/pads/sdl_pads.h"

#include <SDL.h>

#include <optional>

#include "platform/process/quiet_stderr.h"
#include "platform/settings.h"

namespace pc::pads {
namespace {

// How often a wait looks at connected pads, and for pads plugged in.
constexpr std::chrono::milliseconds kPadLook{8};
constexpr std::chrono::milliseconds kPlugLook{250};

// A button without a case here gives nullopt, and Button then drops the press without touching the
// key buffer.
std::optional<ctl::PadButton> Meaning(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return ctl::PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return ctl::PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return ctl::PadButton::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return ctl::PadButton::Down;
    case SDL_CONTROLLER_BUTTON_A: return ctl::PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return ctl::PadButton::B;
    case SDL_CONTROLLER_BUTTON_START: return ctl::PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return ctl::PadButton::Back;
    default: return std::nullopt;
  }
}

}  // namespace

SdlPads::SdlPads() {
  if (!GamepadsSetting()) return;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the game handles its own signals
  // A pad's buttons count while the game's window is in the background too:
  // the players look at the screen, not at which window has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  QuietStderr quiet;
  quiet.Silence();
  // On failure on_ stays false: Take and Pump then do nothing, NextLook never asks for a look, and
  // the destructor does not quit a subsystem that was not started.
  on_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlPads::~SdlPads() {
  if (!on_) return;
  // The controllers are closed while their subsystem still runs, since quitting it first could
  // leave these pointers dangling.
  for (auto& [id, pad] : opened_) SDL_GameControllerClose(pad.controller);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlPads::Take(const SDL_Event& e, TypeAhead& keys) {
  if (!on_) return false;
  switch (e.type) {
    // In this event `which` is a device index, while in the three below it is the instance id that
    // keys opened_, so Open has to look the id up itself.
    case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN: Button(e.cbutton.which, e.cbutton.button, keys); return true;
    case SDL_CONTROLLERAXISMOTION: Axis(e.caxis.which, e.caxis.axis, e.caxis.value, keys); return true;
    default: return false;
  }
}

void SdlPads::Pump(TypeAhead& keys) {
  if (!on_) return;
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) Take(e, keys);
}

SdlPads::Clock::time_point SdlPads::NextLook() const {
  if (!on_) return Clock::time_point::max();
  // The wait is 250 ms with no pad open and 8 ms with at least one.
  return Clock::now() + (opened_.empty() ? kPlugLook : kPadLook);
}

void SdlPads::Open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // Opening a controller that is open already returns the same one with its reference count
  // raised. The close gives back only that extra reference, so the entry's pointer stays valid and
  // the pad is not connected a second time.
  if (opened_.count(id) != 0) {
    SDL_GameControllerClose(controller);  // SDL opened it once already
    return;
  }
  opened_[id].controller = controller;
  pads_.Connected(id);
  seatsChanged_ = true;
}

void SdlPads::Close(SDL_JoystickID id) {
  auto it = opened_.find(id);
  if (it == opened_.end()) return;
  // The entry holds the pointer, so the controller is closed before the entry is erased.
  SDL_GameControllerClose(it->second.controller);
  opened_.erase(it);
  pads_.Disconnected(id);
  seatsChanged_ = true;
}

void SdlPads::Button(SDL_JoystickID id, uint8_t button, TypeAhead& keys) {
  if (std::optional<ctl::PadButton> meaning = Meaning(button)) pads_.Pressed(id, *meaning, keys);
}

void SdlPads::Axis(SDL_JoystickID id, uint8_t axis, int16_t value, TypeAhead& keys) {
  auto it = opened_.find(id);
  if (it == opened_.end() || (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY)) return;
  (axis == SDL_CONTROLLER_AXIS_LEFTX ? it->second.x : it->second.y) = value;
  // SDL reports one axis per event, so the entry keeps the other one's last value: x = 20000
  // followed by an event y = -5000 passes on (20000, -5000).
  pads_.StickAt(id, it->second.x, it->second.y, keys);
}

}  // namespace pc::pads
