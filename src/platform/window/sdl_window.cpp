// SDL's video: the window and the wait for its events. On X11 the wait is one
// ppoll() on the X connection and the signal pipe, with the deadline kept to
// the nanosecond; SDL's own wait sees no signals, so it is used only for
// other drivers, in slices.
#include "platform/window/sdl_window.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/picture/icon.h"
#include "platform/process/quiet_stderr.h"
#include "platform/realtime/real_time.h"
#include "platform/process/signals.h"
#include "platform/window/view_rect.h"
#include "platform/window/x11_desktop.h"

namespace pc::win {
namespace {

// How long SDL's own wait sleeps at most, so that a signal is noticed.
constexpr std::chrono::milliseconds kLongestSdlWait{50};

// The icon's size: the window manager scales it for its task bar and title.
constexpr int kIconSize = 64;

// The icon of the menu entry, drawn by the picture code.
void SetIcon(SDL_Window* window) {
  picture::Image icon = picture::SquareIcon(picture::HeadGlyph(), kIconSize);
  static_assert(sizeof(picture::Rgb) == 3, "the pixels are packed RGB bytes");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 24,
                                                            icon.width * 3, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// Moves the window's top left corner to (x, y) with no window manager. SDL
// moves a window by its frame, as a manager last told the frame's size (one
// that has died, too); without a manager there is no frame.
void PlaceUnmanaged(SDL_Window* window, int x, int y) {
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
  SDL_SetWindowPosition(window, x + left, y + top);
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

// The size the last game left, but no larger than the desktop; else the
// opening size of a first start.
ViewRect SizeToOpen(const std::optional<WindowState>& last) {
  SDL_Rect desktop{};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0) {
    if (last) return {0, 0, last->width, last->height};
    return OpeningSize(960, 720);
  }
  if (last) return {0, 0, std::min(last->width, desktop.w), std::min(last->height, desktop.h)};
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
  const std::optional<WindowState> last = LoadWindowState();
  const ViewRect size = SizeToOpen(last);
  state_ = {size.w, size.h, last && last->fullScreen};
  window_ = SDL_CreateWindow("ZIRBELOT", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowUnusable("the game's window cannot be opened (" + why + ").");
  }
  displayFd_ = DisplayFd(window_);
  SetIcon(window_);
  SDL_ShowCursor(SDL_DISABLE);  // the game takes no mouse: no pointer over the picture
  SDL_StartTextInput();
}

SdlWindow::~SdlWindow() {
  if (shown_) {
    state_.fullScreen = FullScreen();
    if (!state_.fullScreen) SDL_GetWindowSize(window_, &state_.width, &state_.height);
    SaveWindowState(state_);
  }
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Show() {
  SDL_ShowWindow(window_);
  if (shown_) return;
  shown_ = true;
  if (state_.fullScreen) EnterFullScreen();
}

void SdlWindow::Hide() { SDL_HideWindow(window_); }

bool SdlWindow::FullScreen() const {
  return coversDisplay_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::ToggleFullScreen() {
  if (FullScreen())
    LeaveFullScreen();
  else
    EnterFullScreen();
}

void SdlWindow::EnterFullScreen() {
  SDL_GetWindowSize(window_, &state_.width, &state_.height);
  if (WindowManaged(window_)) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  windowed_.w = state_.width;
  windowed_.h = state_.height;
  coversDisplay_ = true;
  PlaceUnmanaged(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
  SDL_RaiseWindow(window_);
}

void SdlWindow::LeaveFullScreen() {
  if (!coversDisplay_) {
    SDL_SetWindowFullscreen(window_, 0);
    return;
  }
  coversDisplay_ = false;
  SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
  PlaceUnmanaged(window_, windowed_.x, windowed_.y);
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
