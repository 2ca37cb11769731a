// Keyboard helpers, sound switch, Pad4 and ShadowBox.
#include "screen/primitives.h"

#include "platform/console.h"
#include "platform/keyboard.h"
#include "screen/colours.h"
#include "state/state.h"

namespace zirbelot {

// Drains or reads keys, flips the sound flag, and writes text and boxes through the console's
// shared cursor, colours and window. Key reads join an extended key's two bytes into one Key.
// ToggleSound puts back only the cursor; ShadowBox leaves the window at full screen.
void FlushKeys() {
  while (pc::KeyPressed()) LastKey = pc::ReadKey();
}

Key ReadKeyPair() {
  Key k{pc::ReadKey(), false};
  k.extended = k.code == 0;
  // Left unread, the scan code would pass for a plain key next time.
  if (k.extended) k.code = pc::ReadKey();
  return k;
}

void ToggleSound(bool showMark, bool setupScreen) {
  SoundOn = !SoundOn;
  uint8_t x = pc::WhereX(), y = pc::WhereY();
  if (setupScreen) {
    pc::GotoXY(70, static_cast<uint8_t>(ScreenRows - 15));
    pc::TextColor(colour::White);
  } else {
    pc::GotoXY(78, ScreenRows);
    pc::TextColor(NeutralColour);
    pc::TextBackground(colour::LightGray);
  }
  if (showMark) pc::Write(SoundOn ? uint8_t{0x0E} : uint8_t{'/'});
  pc::GotoXY(x, y);
}

void WriteAt(uint8_t x, uint8_t y, std::string_view text) {
  pc::GotoXY(x, y);
  pc::Write(text);
}

void WriteLine(std::string_view text) {
  pc::Write(text);
  pc::LineBreak();
}

std::string Pad4(uint16_t n) {
  // 7 gives "0007"; 12345 keeps its five digits.
  std::string text = std::to_string(n);
  while (text.size() < 4) text.insert(0, 1, '0');
  return text;
}

namespace {

// One shadow cell; a cell past the screen's edge is left out.
void ShadowCell(int x, int y, uint8_t glyph) {
  // Coordinates arrive as int: a box reaching column 80 asks for 81, dropped here.
  if (x > 80 || y > ScreenRows) return;
  pc::GotoXY(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
  pc::Write(glyph);
}

}  // namespace

void ShadowBox(const Box& box, uint8_t fill, uint8_t shadowFg, uint8_t shadowBg) {
  const auto [x1, y1, x2, y2] = box;
  uint8_t saved = pc::TextAttr();
  pc::TextColor(fill);
  pc::TextBackground(fill);
  pc::Window(x1, y1, x2, y2);
  pc::ClrScr();
  // The shadow lies outside the box, so the full window must return first.
  pc::Window(1, 1, 80, ScreenRows);
  pc::TextColor(shadowFg);
  pc::TextBackground(shadowBg);
  bool full = shadowBg == colour::DarkGray;
  if (!full) ShadowCell(x2 + 1, y1, 0xDC);                       // ▄
  for (int y = y1 + 1; y <= y2; ++y) ShadowCell(x2 + 1, y, 0xDB);  // █
  for (int x = x1 + 1; x <= x2 + 1; ++x) ShadowCell(x, y2 + 1, full ? 0xDB : 0xDF);  // █ or ▀
  pc::SetTextAttr(saved);
  // Only the saved foreground survives; the background becomes the box's.
  pc::TextBackground(fill);
}

}  // namespace zirbelot
