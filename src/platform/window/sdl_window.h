// The game's window: SDL's video, one resizable window titled ZIRBELOT with a
// surface of its own (no renderer, no GPU), the game's icon and no mouse
// pointer; full screen and back; and the wait for its events. It opens as the
// last game left it (its size, full screen) and keeps that for the next.
#pragma once

#include "platform/machine/internals_only.h"

#include "platform/window/window_state.h"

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
  // Keeps the window's state for the next start and closes it.
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The first Show puts the window on the whole screen when the last game
  // ended so.
  void Show();
  void Hide();
  // Full screen and back. A window manager puts the window on the whole
  // screen; without one (a bare X server) the window itself is moved and
  // sized to cover its display, since a request to a window manager that
  // is not there would change nothing but SDL's idea of the window.
  void ToggleFullScreen();
  // Whether the window is on the whole screen now.
  bool FullScreen() const;
  // The window's own surface (made anew after a resize); nullptr when SDL has none.
  SDL_Surface* Surface();
  void Present(const std::vector<SDL_Rect>& rects);

  // Sleeps until the display sends something, a signal arrives, or the clock
  // reaches `deadline`; the events are then for SDL_PollEvent.
  void WaitUntil(Clock::time_point deadline);

 private:
  void EnterFullScreen();
  void LeaveFullScreen();

  SDL_Window* window_ = nullptr;
  int displayFd_ = -1;  // the X server's connection, when the driver is X11
  WindowState state_;   // the size out of full screen, and full screen as asked
  bool shown_ = false;
  bool coversDisplay_ = false;  // on the whole screen by its own move and size
  SDL_Rect windowed_{};         // where it was before that
};

}  // namespace pc::win
