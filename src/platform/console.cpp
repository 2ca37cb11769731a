// Console operations: they change the screen model and, while the user's own
// terminal mode is active, pass the text through to it.
#include "platform/console.h"

#include <string>

#include "platform/machine/machine.h"

namespace pc {
namespace {

// Cursor, colour, window and text calls all act on the one screen model held by the machine, which
// the backend shows when it is presented before a wait. Mode changes and the bell go straight to
// the backend.
TextScreen& Model() { return TheMachine().screen; }
bool HostMode() { return TheBackend().CurrentMode() == kModeHost; }

}  // namespace

// The backend switches first, since Reset needs the row count SetMode returns, 25 for kModeText.
void SetTextMode(uint16_t mode) { Model().Reset(TheBackend().SetMode(mode)); }
uint16_t CurrentTextMode() { return TheBackend().CurrentMode(); }

void GotoXY(uint8_t x, uint8_t y) { Model().GotoXY(x, y); }
uint8_t WhereX() { return static_cast<uint8_t>(Model().WhereX()); }
uint8_t WhereY() { return static_cast<uint8_t>(Model().WhereY()); }

void TextColor(uint8_t colour) { Model().TextColor(colour); }
void TextBackground(uint8_t colour) { Model().TextBackground(colour); }
void SetTextAttr(uint8_t attr) { Model().SetAttr(attr); }
uint8_t TextAttr() { return Model().Attr(); }

void Window(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2) { Model().Window(x1, y1, x2, y2); }
void ClrScr() { Model().ClrScr(); }

void Write(uint8_t ch) {
  Model().Put(ch);
  // The view points at the parameter itself, so it is valid only during this call.
  if (HostMode()) TheBackend().HostText(std::string_view(reinterpret_cast<const char*>(&ch), 1));
}

void Write(std::string_view cp437) {
  Model().Write(cp437);
  if (HostMode()) TheBackend().HostText(cp437);
}

void WriteNumber(int64_t n, int width) {
  std::string digits = std::to_string(n);
  // The signed comparison lets a zero or negative width add no padding. The minus sign counts: -42
  // in width 5 gets two spaces.
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  Write(std::string_view(digits));
}

void LineBreak() {
  Model().LineBreak();
  if (HostMode()) TheBackend().HostLineBreak();
}

void Bell() { TheBackend().Bell(); }

const TextScreen& Screen() { return Model(); }

}  // namespace pc
