// The game's window: SDL's video, one resizable window titled ZIRBELOT with a
// surface of its own (no renderer, no GPU), and the wait for its events.
#pragma once

#include "platform/machine/internals_only.h"

#include <SDL_rect.h>
#include <SDL_surface.h>
#include <SDL_video.h>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace pc::win {

// There is no display to open a window on (or SDL's video driver fails).
struct WindowUnusable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SdlWindow {
 public:
  using Clock = std::chrono::steady_clock;

  // Opens the window, hidden. Throws WindowUnusable.
  SdlWindow();
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  void Show();
  void Hide();
  void ToggleFullScreen();
  // The window's own surface (made anew after a resize); nullptr when SDL has none.
  SDL_Surface* Surface();
  void Present(const std::vector<SDL_Rect>& rects);

  // Sleeps until the display sends something, a signal arrives, or the clock
  // reaches `deadline`; the events are then for SDL_PollEvent.
  void WaitUntil(Clock::time_point deadline);

 private:
  SDL_Window* window_ = nullptr;
  int displayFd_ = -1;  // the X server's connection, when the driver is X11
};

}  // namespace pc::win
