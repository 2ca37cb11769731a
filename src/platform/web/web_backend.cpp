// The web backend: the screen on the canvas, keys, sound and waits.
#include "platform/web/web_backend.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/cp437.h"
#include "platform/picture/screen_dump.h"
#include "platform/settings.h"
#include "platform/steering.h"
#include "platform/web/page.h"

namespace pc::web {
namespace {

WebBackend* current = nullptr;

// The first whole millisecond after now_ms in which the blink phase differs
// from now's: phases of 16 frames of 70 Hz, 1600/7 ms, as picture::BlinkOn
// counts them.
double NextBlinkFlipMs(double now_ms) {
  const uint64_t phase = static_cast<uint64_t>(now_ms) * 7 / 1600;
  return static_cast<double>(((phase + 1) * 1600 + 6) / 7);
}
// A delay makes up at most this much of what the one before overslept.
constexpr double kMostMadeUpMs = 20;
// Delays with nothing new shown between them are slept in one wait, as long
// as the game's time runs at most this far ahead of the page's clock: the
// level selection's animation looks for keys four times a step, and a wake
// of the page for each look would cost more than all its drawing.
constexpr double kMostAheadMs = 50;
// Empty looks at the keys in a row after which the page gets its thread.
constexpr int kLooksBeforeYield = 64;
constexpr uint16_t kBellHz = 800;
constexpr int64_t kBellNs = 100'000'000;

int64_t Ns(double ms) { return static_cast<int64_t>(ms * 1e6); }

}  // namespace

WebBackend::WebBackend(int smallFontRows) : smallFontRows_(smallFontRows), padsOn_(GamepadsSetting()) {
  current = this;
}

WebBackend::~WebBackend() { current = nullptr; }

WebBackend* WebBackend::Current() { return current; }

int WebBackend::SetMode(uint16_t mode) {
  mode_ = mode;
  shown_.Invalidate();
  if (mode == kModeHost) {
    page_leave_screen();
    return 25;
  }
  return mode == kModeSmallFont ? smallFontRows_ : 25;
}

void WebBackend::Present(const TextScreen& model) {
  model_ = &model;
  const TextScreen& screen = padsOn_ ? padLine_.Over(model, pads_) : model;
  screen_ = &screen;
  if (mode_ == kModeHost) return;
  const bool blinkOn = picture::BlinkOn(static_cast<uint64_t>(page_now_ms()));
  if (!shown_.Invalidated() && screen.Generation() == shownGeneration_ && blinkOn == shown_.Blink()) return;
  // What the game drew after delays not yet slept is shown when they are,
  // by the look or wait that follows (ShowLate).
  if (screen.Generation() != shownGeneration_ && !waiting_ && due_ > page_now_ms()) {
    showLate_ = true;
    return;
  }
  shownGeneration_ = screen.Generation();
  const picture::Image& image = shown_.Pixels();
  if (shown_.Update(screen, mode_ == kModeMono, blinkOn)) {
    rgba_.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
    CopyPixels(0, 0, image.width, image.height);
  } else {
    const int height = shown_.CurrentLook().cellHeight;
    for (const picture::CellRun& run : shown_.Runs())
      CopyPixels((run.first - 1) * picture::kCellWidth, (run.row - 1) * height,
                 (run.last - run.first + 1) * picture::kCellWidth, height);
  }
  shownSinceWait_ = shownSinceWait_ || !dirty_.empty();
  ShowDirty();
  if (shown_.GlyphsChanged()) page_screen_changed();
}

void WebBackend::CopyPixels(int x0, int y0, int w, int h) {
  const picture::Image& image = shown_.Pixels();
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      const picture::Rgb& p = image.At(x, y);
      uint8_t* out = &rgba_[(static_cast<size_t>(y) * image.width + x) * 4];
      out[0] = p.r;
      out[1] = p.g;
      out[2] = p.b;
    }
  }
  dirty_.push_back({x0, y0, w, h});
}

void WebBackend::ShowDirty() {
  for (const Rect& r : dirty_) page_show(rgba_.data(), shown_.Pixels().width, shown_.Pixels().height, r.x, r.y, r.w, r.h);
  dirty_.clear();
}

std::string WebBackend::ShownText() const {
  const TextScreen& shown = shown_.Cells();
  std::string text;
  for (int row = 1; row <= shown.Rows(); ++row) {
    if (row > 1) text += '\n';
    text += shown.RowText(row);
  }
  return text;
}

std::string WebBackend::ShownDump() const { return ScreenDump(shown_.Cells()); }

void WebBackend::HostText(std::string_view cp437) {
  const std::string text = cp437::ToUtf8(cp437);
  page_host_text(text.data(), static_cast<int>(text.size()));
}

void WebBackend::HostLineBreak() { page_host_text("\n", 1); }

void WebBackend::Bell() {
  const int64_t now = Ns(GameNowMs());
  speaker_.Tone(now, kBellHz);
  speaker_.Tone(now + kBellNs, hz_);
  page_sound();
}

bool WebBackend::Key(const PageKey& key) {
  const std::string bytes = KeyBytes(key);
  if (bytes.empty()) return false;
  keys_.Keep(bytes);
  return true;
}

void WebBackend::PadConnected(int pad, bool connected) {
  if (!padsOn_) return;
  if (connected)
    pads_.Connected(pad);
  else
    pads_.Disconnected(pad);
  // The pads' line changes at once, also while the game waits for a key.
  if (model_ != nullptr) Present(*model_);
}

bool WebBackend::PadPressed(int pad, ctl::PadButton button) {
  if (!padsOn_) return false;
  const std::size_t before = keys_.Size();
  pads_.Pressed(pad, button, keys_);
  return keys_.Size() != before;
}

bool WebBackend::PadStick(int pad, int x, int y) {
  if (!padsOn_) return false;
  const std::size_t before = keys_.Size();
  pads_.StickAt(pad, x, y, keys_);
  return keys_.Size() != before;
}

bool WebBackend::WormKey(int worm, int direction) {
  if (worm < 1 || worm > kWorms || direction < 0 || direction > 3) return false;
  return keys_.Keep(CurrentSteering()[static_cast<std::size_t>(worm - 1)].keys[static_cast<std::size_t>(direction)]);
}

int WebBackend::HumanWorms() const {
  int mask = 0;
  for (int q = 0; q < kWorms; ++q)
    if (CurrentSteering()[static_cast<std::size_t>(q)].human) mask |= 1 << q;
  return mask;
}

void WebBackend::Hidden() { LookedAway(keys_, inKeyWait_); }

bool WebBackend::KeyWaiting() {
  ShowLate();
  // Keys arrive while the game waits; a game that only looks for keys for a
  // while gives the page its thread now and then, so that they can arrive.
  if (keys_.HasKey()) {
    idleLooks_ = 0;
    return true;
  }
  if (++idleLooks_ >= kLooksBeforeYield) {
    idleLooks_ = 0;
    WaitUntil(page_now_ms(), false);
  }
  return keys_.HasKey();
}

uint8_t WebBackend::ReadKeyByte() {
  ShowLate();
  WaitUntil(INFINITY, true);
  return keys_.TakeKey();
}

void WebBackend::WaitUntil(double deadline_ms, bool for_key) {
  for (;;) {
    const double now = page_now_ms();
    if (for_key && keys_.HasKey()) return;
    const bool blinking = screen_ != nullptr && mode_ != kModeHost && picture::AnyBlinking(*screen_);
    double until = deadline_ms;
    if (blinking) until = std::min(until, NextBlinkFlipMs(now));
    inKeyWait_ = for_key;
    Sleep(until - now, for_key);
    inKeyWait_ = false;
    if (blinking) Present(*model_);
    if (!for_key && page_now_ms() >= deadline_ms) return;
  }
}

void WebBackend::Sleep(double ms, bool for_key) {
  waiting_ = true;
  page_wait(std::max(0.0, ms), for_key ? 1 : 0);
  waiting_ = false;
  shownSinceWait_ = false;
}

double WebBackend::GameNowMs() const { return std::max(page_now_ms(), due_); }

void WebBackend::ShowLate() {
  if (!showLate_) return;
  showLate_ = false;
  for (double now = page_now_ms(); now < due_; now = page_now_ms()) Sleep(due_ - now, false);
  Present(*model_);
}

void WebBackend::Tone(uint16_t hz) {
  hz_ = hz;
  speaker_.Tone(Ns(GameNowMs()), hz);
  page_sound();
}

void WebBackend::Delay(uint16_t ms) {
  ShowLate();
  const double now = page_now_ms();
  due_ = std::max(now, due_) + ms - std::min(overslept_, static_cast<double>(ms));
  overslept_ = 0;
  if (!shownSinceWait_ && due_ - now <= kMostAheadMs) return;
  WaitUntil(due_, false);
  overslept_ = std::min(kMostMadeUpMs, std::max(0.0, page_now_ms() - due_));
}

TimeOfDay WebBackend::Now() {
  // At the game's time, which may have run past midnight.
  const double ahead = GameNowMs() - page_now_ms();
  const auto ms = static_cast<uint32_t>(std::fmod(page_time_of_day_ms() + ahead, 86'400'000.0));
  return TimeOfDay{static_cast<uint8_t>(ms / 3'600'000), static_cast<uint8_t>(ms / 60'000 % 60),
                   static_cast<uint8_t>(ms / 1000 % 60), static_cast<uint8_t>(ms / 10 % 100)};
}

void WebBackend::TakeSharedFiles() { page_take_storage(); }

void WebBackend::GiveSharedFiles() { page_give_storage(); }

uint32_t WebBackend::Seed() {
  if (std::optional<uint32_t> fixed = SeedSetting()) return *fixed;
  // The time of day to the microsecond, and the page's clock below that.
  const double micros = page_time_of_day_ms() * 1000.0 + page_now_ms() * 1e6;
  return static_cast<uint32_t>(std::fmod(micros, 4294967296.0));
}

}  // namespace pc::web
