// Key names for the setup screens and the normalisation of ordinary keys.
#include "screen/key_names.h"

#include <algorithm>
#include <iterator>

#include "platform/console.h"
#include "screen/key_codes.h"
#include "state/texts.h"

namespace zirbelot {

namespace {

struct KeyName {
  uint8_t scanCode;
  TextId name;
};

// The extended keys with a name of their own; every other scan code shows as
// "[x]", x being the character whose code equals the scan code.
constexpr KeyName KeyNames[] = {
    {key::Home, TextId::KeyHome},
    {key::CursorUp, TextId::KeyUp},
    {key::PageUp, TextId::KeyPageUp},
    {key::CursorLeft, TextId::KeyLeft},
    {key::CursorRight, TextId::KeyRight},
    {key::End, TextId::KeyEnd},
    {key::CursorDown, TextId::KeyDown},
    {key::PageDown, TextId::KeyPageDown},
    {key::Insert, TextId::KeyInsert},
    {key::Delete, TextId::KeyDelete},
};

void WriteFramed(char open, uint8_t code, char close) {
  pc::Write(static_cast<uint8_t>(open));
  pc::Write(code);
  pc::Write(static_cast<uint8_t>(close));
}

}  // namespace

void ShowKeyName(uint8_t code, bool extended) {
  uint8_t x = pc::WhereX(), y = pc::WhereY();
  pc::GotoXY(static_cast<uint8_t>(x - 1), y);
  if (!extended) {
    WriteFramed(' ', code, ' ');
  } else {
    auto named = [code](const KeyName& k) { return k.scanCode == code; };
    const KeyName* found = std::find_if(std::begin(KeyNames), std::end(KeyNames), named);
    if (found != std::end(KeyNames))
      pc::Write(Text(found->name));
    else
      WriteFramed('[', code, ']');
  }
  pc::GotoXY(x, y);
}

uint8_t NormaliseKey(uint8_t code) {
  if (code >= 'a' && code <= 'z') return static_cast<uint8_t>(code - 'a' + 'A');
  switch (code) {
    case 0x84: return 0x8E;  // ä → Ä
    case 0x94: return 0x99;  // ö → Ö
    case 0x81: return 0x9A;  // ü → Ü
    case 0x3B: return 0x2C;  // ; → ,
    case 0x3A: return 0x2E;  // : → .
    case 0x5F: return 0x2D;  // _ → -
    default: return code;
  }
}

}  // namespace zirbelot
