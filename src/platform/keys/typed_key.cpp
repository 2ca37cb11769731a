// Typed characters as keys.
#include "platform/keys/typed_key.h"

#include "platform/cp437.h"

namespace pc {
namespace {

// § is the one glyph of the control range that a keyboard types, the German
// one, as 15h; the game takes it as any other character.
constexpr int kParagraph = 0x15;
constexpr int kCtrlBackspace = 0x7F;

bool IsControlKey(int code) { return (code < 0x20 && code != kParagraph) || code == kCtrlBackspace; }

}  // namespace

int TypedKey(char32_t c) {
  const int code = cp437::FromUnicode(c);
  return code <= 0 || IsControlKey(code) ? -1 : code;
}

}  // namespace pc
