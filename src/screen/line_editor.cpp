// The one-line editor for the worms' names and the refusal beep.
#include "screen/line_editor.h"

#include "platform/console.h"
#include "screen/key_codes.h"
#include "screen/primitives.h"
#include "state/timing.h"

namespace zirbelot {

namespace {

constexpr uint8_t kRefused = 0xFF;

// The row segment being edited and its length limits.
struct Field {
  uint8_t x0, y0;
  uint8_t minLength, maxLength;
};

// Blanks the whole field and leaves the cursor at its start.
void BlankField(const Field& f) {
  pc::GotoXY(f.x0, f.y0);
  for (int i = 0; i < f.maxLength; ++i) pc::Write(key::Blank);
  pc::GotoXY(f.x0, f.y0);
}

// Cursor left and Delete erase, cursor right types a blank; 0 for the others.
uint8_t TypedFromExtended(uint8_t scanCode) {
  if (scanCode == key::CursorLeft || scanCode == key::Delete) return key::Backspace;
  if (scanCode == key::CursorRight) return key::Blank;
  return 0;
}

// Ctrl-D types a blank and Ctrl-Backspace erases; the block and line glyphs
// (and everything above ß) all become FFh, which ends the editing.
uint8_t NormaliseTyped(uint8_t c) {
  if (c == key::CtrlD) return key::Blank;
  if (c == key::CtrlBackspace) return key::Backspace;
  if ((c >= 0xB0 && c <= 0xE0) || (c >= 0xE2 && c <= 0xFE)) return kRefused;
  return c;
}

void Append(EditText& text, uint8_t c, const Field& f) {
  if (text.length >= f.maxLength) return RefusalBeep();
  text.chars[text.length++] = static_cast<char>(c);
  pc::Write(c);
}

void EraseLast(EditText& text) {
  if (text.Empty()) return;
  text.chars[--text.length] = 0;
  uint8_t x = static_cast<uint8_t>(pc::WhereX() - 1), y = pc::WhereY();
  pc::GotoXY(x, y);
  pc::Write(key::Blank);
  pc::GotoXY(x, y);
}

// A move key (Enter, cursor up, cursor down) ends the editing only when the
// text is long enough; returns the ending key or 0.
uint8_t MoveKey(const EditText& text, uint8_t c, const Field& f) {
  if (text.length >= f.minLength) return c;
  RefusalBeep();
  return 0;
}

// Acts on an ordinary (already normalised) code; returns the ending key or 0.
uint8_t Typed(EditText& text, uint8_t c, const Field& f) {
  if (c == key::Paragraph || (c >= key::Blank && c < kRefused)) {
    Append(text, c, f);
  } else if (c == key::Backspace || c == key::CtrlS) {
    EraseLast(text);
  } else if (c == key::CtrlY) {
    text.Assign("");
    BlankField(f);
  } else if (c == key::Enter) {
    return MoveKey(text, c, f);
  } else {
    return c;
  }
  return 0;
}

// Acts on an extended key that is not typed; returns the ending key or 0.
uint8_t Command(const EditText& text, uint8_t scanCode, const Field& f) {
  if (scanCode == key::CursorUp || scanCode == key::CursorDown) return MoveKey(text, scanCode, f);
  return scanCode;
}

// Acts on one key as read; returns the key that ends the editing, or one of
// code 0. An extended key that types keeps nothing of being extended.
Key Act(EditText& text, Key k, const Field& f) {
  if (k.extended) {
    const uint8_t typed = TypedFromExtended(k.code);
    if (typed == 0) return {Command(text, k.code, f), true};
    k = {typed, false};
  }
  return {Typed(text, NormaliseTyped(k.code), f), false};
}

}  // namespace

Key EditLine(EditText& text, uint8_t minLength, uint8_t maxLength) {
  const Field f{pc::WhereX(), pc::WhereY(), minLength, maxLength};
  BlankField(f);
  pc::Write(text.View());
  Key ending;
  do ending = Act(text, ReadKeyPair(), f);
  while (ending.code == 0);
  return ending;
}

void RefusalBeep() { SoundCue(1000, 20); }

}  // namespace zirbelot
