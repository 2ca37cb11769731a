// SDL's video: the window and the wait for its events. On X11 the wait is one
// ppoll() on the X connection and the signal pipe, with the deadline kept to
// the nanosecond; SDL's own wait sees no signals, so it is used only for
// other drivers, in slices.
#include "platform/window/sdl_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/process/quiet_stderr.h"
#include "platform/realtime/real_time.h"
#include "platform/process/signals.h"
#include "platform/window/view_rect.h"

namespace pc::win {
namespace {

// How long SDL's own wait sleeps at most, so that a signal is noticed.
constexpr std::chrono::milliseconds kLongestSdlWait{50};

int DisplayFd(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
    return ConnectionNumber(info.info.x11.display);
#endif
  (void)window;
  return -1;
}

[[noreturn]] void NoDisplay(const std::string& why) {
  throw WindowUnusable("the game's window needs a display, and none can be opened (" + why + ").");
}

// SDL's video on a display. Without one SDL falls back to its offscreen
// driver, which shows nothing: that one only when it is asked for by name
// (tests). The drivers that fail on the way talk on stderr.
void OpenVideo() {
  QuietStderr quiet;
  quiet.Silence();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) NoDisplay(SDL_GetError());
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    NoDisplay("no X or Wayland display");
  }
}

ViewRect SizeToOpen() {
  SDL_Rect desktop{};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0) return {0, 0, 960, 720};
  return OpeningSize(desktop.w, desktop.h);
}

}  // namespace

SdlWindow::SdlWindow() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the game handles its own signals
  // The window's surface is painted by the processor: no GPU, no renderer
  // threads, only the changed cells copied to the display.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "1");
  OpenVideo();
  ViewRect size = SizeToOpen();
  window_ = SDL_CreateWindow("ZIRBELOT", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowUnusable("the game's window cannot be opened (" + why + ").");
  }
  displayFd_ = DisplayFd(window_);
  SDL_StartTextInput();
}

SdlWindow::~SdlWindow() {
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Show() { SDL_ShowWindow(window_); }
void SdlWindow::Hide() { SDL_HideWindow(window_); }

void SdlWindow::ToggleFullScreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

SDL_Surface* SdlWindow::Surface() { return SDL_GetWindowSurface(window_); }

void SdlWindow::Present(const std::vector<SDL_Rect>& rects) {
  if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void SdlWindow::WaitUntil(Clock::time_point deadline) {
  // What Xlib has read already is in SDL's queue after this, so the
  // connection's descriptor tells of everything that comes later.
  SDL_PumpEvents();
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) return;
  auto now = Clock::now();
  if (displayFd_ < 0 && SDL_GetCurrentVideoDriver() != std::string_view("offscreen")) {
    auto wait = std::min<Clock::duration>(deadline - std::min(deadline, now), kLongestSdlWait);
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
    return;
  }
  timespec left{};
  pollfd fds[2] = {{WakeFd(), POLLIN, 0}, {displayFd_, POLLIN, 0}};
  if (ppoll(fds, displayFd_ >= 0 ? 2 : 1, TimeLeft(deadline, left), nullptr) > 0 && fds[0].revents != 0) DrainWake();
}

}  // namespace pc::win
