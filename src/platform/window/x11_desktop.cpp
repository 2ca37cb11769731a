// The X server's side of the window, through Xlib on SDL's own connection.
#include "platform/window/x11_desktop.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace pc::win {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

Display* X11Display(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) return info.info.x11.display;
  return nullptr;
}

// A property of `window` that names a window, or None; a window that is gone
// gives None too (its error is caught, not Xlib's end of the program).
Window WindowProperty(Display* display, Window window, Atom property) {
  static bool failed;
  failed = false;
  XSync(display, False);
  auto* previous = XSetErrorHandler([](Display*, XErrorEvent*) {
    failed = true;
    return 0;
  });
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = None;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1)
    named = *reinterpret_cast<Window*>(data);
  if (data != nullptr) XFree(data);
  XSync(display, False);
  XSetErrorHandler(previous);
  return failed ? None : named;
}

}  // namespace
#endif

int DisplayFd(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (Display* display = X11Display(window)) return ConnectionNumber(display);
#endif
  (void)window;
  return -1;
}

bool WindowManaged(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (Display* display = X11Display(window)) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window manager = WindowProperty(display, DefaultRootWindow(display), check);
    return manager != None && WindowProperty(display, manager, check) == manager;
  }
#endif
  (void)window;
  return true;
}

}  // namespace pc::win
