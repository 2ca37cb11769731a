// platform/web/        a backend: the game in a browser tab.
//
// The backend of the browser version: the game's screen as the VGA's pixels
// on the page's canvas (only changed cells drawn anew, blink as the VGA), its
// characters in the page's text for screen readers, keys from the page's key
// events, the speaker through Web Audio, and waits that give the browser its
// thread (the program resumes where it stopped, never spinning).
#pragma once

#include "platform/machine/internals_only.h"

#include <cstdint>
#include <string>
#include <vector>
#include <string_view>

#include "platform/backend.h"
#include "platform/controllers/pad_line.h"
#include "platform/controllers/pads.h"
#include "platform/picture/shown_picture.h"
#include "platform/text_screen.h"
#include "platform/keys/type_ahead.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_speaker.h"

namespace pc::web {

class WebBackend : public Backend {
 public:
  // `smallFontRows` is what the 8 x 8 font mode gives: 50 rows of the VGA's
  // 400-line mode, or 43 of its 350-line mode.
  explicit WebBackend(int smallFontRows);
  ~WebBackend() override;
  // The backend the page's events go to, while there is one.
  static WebBackend* Current();

  int SetMode(uint16_t mode) override;
  uint16_t CurrentMode() const override { return mode_; }
  void Present(const TextScreen& screen) override;
  void HostText(std::string_view cp437) override;
  void HostLineBreak() override;
  void Bell() override;
  bool KeyWaiting() override;
  uint8_t ReadKeyByte() override;
  void Tone(uint16_t hz) override;
  void Delay(uint16_t ms) override;
  TimeOfDay Now() override;
  uint32_t Seed() override;
  // The page's storage, shared with the page's other tabs.
  void TakeSharedFiles() override;
  void GiveSharedFiles() override;

  // Events of the page. A key the game takes returns true (the browser's own
  // meaning of it is then prevented).
  bool Key(const PageKey& key);
  // A hidden page during a round pauses it as the game's pause key does.
  void Hidden();
  // The page's game pads (the Gamepad API, by the page's index of a pad),
  // unless ZIRBELOT_GAMEPADS=off: one came or went, a button was pressed,
  // the left stick moved (each axis -32768..32767). True when a key came.
  void PadConnected(int pad, bool connected);
  bool PadPressed(int pad, ctl::PadButton button);
  bool PadStick(int pad, int x, int y);
  // Touch: a key of worm `worm`'s four (0 up, 1 left, 2 right, 3 down), or
  // the key of a command button; true when the game takes it.
  bool WormKey(int worm, int direction);
  // The worms a human steers now, as a mask (bit 0 worm 1), for the page's
  // d-pads.
  int HumanWorms() const;
  WebSpeaker& Speaker() { return speaker_; }
  // The screen last shown, as a dump, and the blink phase it was drawn in.
  std::string ShownDump() const;
  // The characters last shown, as UTF-8, one line per row (for screen
  // readers: built only when the page asks, a few times a second at most).
  std::string ShownText() const;
  bool ShownBlinkOn() const { return shown_.Blink(); }

 private:
  // Sleeps until deadline_ms, or until a key is there when for_key is set;
  // blinking cells change their phase meanwhile.
  void WaitUntil(double deadline_ms, bool for_key);
  // Gives the page the thread: page_wait, with what a wait ends noted.
  void Sleep(double ms, bool for_key);
  // The game's time: the page's clock, or ahead of it by the delays the game
  // went past without a wait (see Delay). Tones start and the clock is read
  // at the game's time; a new picture waits for it: Present leaves it to
  // the look at the keys or the wait that follows it, which sleeps until
  // then and shows it (ShowLate).
  double GameNowMs() const;
  void ShowLate();
  // Copies a rectangle of the shown picture into the canvas's pixels and
  // marks it for the next ShowDirty.
  void CopyPixels(int x0, int y0, int w, int h);
  // Puts each marked rectangle on the canvas by itself: a bounding box of a
  // round's heads and its top line would repaint most of the screen.
  void ShowDirty();

  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
  };

  const int smallFontRows_;
  uint16_t mode_ = kModeHost;
  picture::ShownPicture shown_;  // what the canvas shows
  std::vector<uint8_t> rgba_;
  uint64_t shownGeneration_ = 0;
  const TextScreen* screen_ = nullptr;  // the screen model, once presented
  std::vector<Rect> dirty_;  // the rectangles changed since the canvas got them
  TypeAhead keys_;
  const bool padsOn_;
  ctl::Pads pads_;
  ctl::PadLineOverlay padLine_;
  const TextScreen* model_ = nullptr;  // the game's screen model, once presented
  int idleLooks_ = 0;        // KeyWaiting calls in a row that found nothing
  bool inKeyWait_ = false;   // the game waits for a key: the player has its attention
  WebSpeaker speaker_;
  uint16_t hz_ = 0;
  double overslept_ = 0;     // how late the last delay ended, to be made up
  double due_ = 0;           // the page time the game's delays have reached
  bool shownSinceWait_ = false;  // the canvas changed since the page last had the thread
  bool waiting_ = false;     // in page_wait: the page's events may call in
  bool showLate_ = false;    // a picture waits for the game's time
  std::string hostText_;
};

}  // namespace pc::web
