// What the X server tells of the window's desktop beyond what SDL tells: the
// connection to wait on, and whether a window manager runs. Other video
// drivers give no connection, and always have a manager (a Wayland compositor).
#pragma once

#include "platform/machine/internals_only.h"

#include <SDL_video.h>

namespace pc::win {

// The X connection's descriptor, or -1 when the driver is not X11.
int DisplayFd(SDL_Window* window);

// Whether a window manager looks after the window, as the EWMH tell it: the
// root window names the manager's check window, which names itself (a
// manager that died leaves a name of a window that is gone).
bool WindowManaged(SDL_Window* window);

}  // namespace pc::win
