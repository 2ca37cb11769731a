// The functions the page calls: its events for the web backend, the audio
// buffers of the speaker, the shown screen's text, and the shown screen for
// tests. Exported by the browser build only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/web/page.h"
#include "platform/web/web_backend.h"

using pc::web::WebBackend;

namespace {

// A text handed to the page: kept until the next one.
const char* Handed(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

}  // namespace

extern "C" {

// A key event: 1 when the game takes the key.
int web_key(const char* key, int ctrl, int alt) {
  WebBackend* backend = WebBackend::Current();
  return backend != nullptr && backend->Key({key, ctrl != 0, alt != 0}) ? 1 : 0;
}

// The page's game pads: one came or went; a button (in the order of
// pc::ctl::PadButton) was pressed; the left stick stands at (x, y). 1 when a
// key came of it.
void web_pad_connected(int pad, int connected) {
  if (WebBackend* backend = WebBackend::Current()) backend->PadConnected(pad, connected != 0);
}

int web_pad_button(int pad, int button) {
  WebBackend* backend = WebBackend::Current();
  if (backend == nullptr || button < 0 || button > static_cast<int>(pc::ctl::PadButton::Back)) return 0;
  return backend->PadPressed(pad, static_cast<pc::ctl::PadButton>(button)) ? 1 : 0;
}

int web_pad_stick(int pad, int x, int y) {
  WebBackend* backend = WebBackend::Current();
  return backend != nullptr && backend->PadStick(pad, x, y) ? 1 : 0;
}

// Touch: worm `worm`'s key of a direction (0 up, 1 left, 2 right, 3 down);
// 1 when the game takes it.
int web_worm_key(int worm, int direction) {
  WebBackend* backend = WebBackend::Current();
  return backend != nullptr && backend->WormKey(worm, direction) ? 1 : 0;
}

// The worms a human steers now: bit 0 worm 1, bit 1 worm 2, bit 2 worm 3.
int web_human_worms() {
  WebBackend* backend = WebBackend::Current();
  return backend != nullptr ? backend->HumanWorms() : 0;
}

void web_hidden() {
  if (WebBackend* backend = WebBackend::Current()) backend->Hidden();
}

void web_audio_start(int sample_rate) {
  if (WebBackend* backend = WebBackend::Current()) backend->Speaker().Start(sample_rate);
}

// The next frames samples of the speaker (silence without a game).
const int16_t* web_audio_fill(int frames) {
  static const int16_t silence[8192] = {};
  WebBackend* backend = WebBackend::Current();
  if (backend == nullptr || frames <= 0 || frames > 8192) return silence;
  return backend->Speaker().Fill(static_cast<int64_t>(page_now_ms() * 1e6), static_cast<size_t>(frames));
}

// 1 while the speaker is silent with no change to come: the page's audio may sleep.
int web_audio_idle() {
  WebBackend* backend = WebBackend::Current();
  return backend == nullptr || backend->Speaker().Idle() ? 1 : 0;
}

// The screen on the canvas as a dump, and its blink phase (1 on, 0 off).
const char* web_screen_dump() {
  WebBackend* backend = WebBackend::Current();
  return Handed(backend != nullptr ? backend->ShownDump() : std::string{});
}

// The characters on the canvas, as UTF-8, one line per row.
const char* web_screen_text() {
  WebBackend* backend = WebBackend::Current();
  return Handed(backend != nullptr ? backend->ShownText() : std::string{});
}

int web_blink_on() {
  WebBackend* backend = WebBackend::Current();
  return backend != nullptr && backend->ShownBlinkOn() ? 1 : 0;
}
}
