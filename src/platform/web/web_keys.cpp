// The key table of the page.
#include "platform/web/web_keys.h"

#include <array>
#include <cstdint>

#include "platform/cp437.h"
#include "platform/keys/typed_key.h"

namespace pc::web {
namespace {

struct NamedKey {
  std::string_view name;
  uint8_t code;
  bool extended;
};

// The keys with names; every other key types the character it is named by.
constexpr std::array<NamedKey, 28> kNamedKeys{{
    {"Escape", 0x1B, false},   {"Enter", 0x0D, false},    {"Backspace", 0x08, false},
    {"F1", 0x3B, true},        {"F2", 0x3C, true},
    {"F3", 0x3D, true},        {"F4", 0x3E, true},        {"F5", 0x3F, true},
    {"F6", 0x40, true},        {"F7", 0x41, true},        {"F8", 0x42, true},
    {"F9", 0x43, true},        {"F10", 0x44, true},       {"ArrowUp", 0x48, true},
    {"ArrowLeft", 0x4B, true}, {"ArrowRight", 0x4D, true}, {"ArrowDown", 0x50, true},
    {"Home", 0x47, true},      {"End", 0x4F, true},       {"PageUp", 0x49, true},
    {"PageDown", 0x51, true},  {"Insert", 0x52, true},    {"Delete", 0x53, true},
    {"Clear", 0x4C, true},     {"Up", 0x48, true},        {"Down", 0x50, true},
    {"Left", 0x4B, true},      {"Right", 0x4D, true},
}};

constexpr uint8_t kCtrlBackspace = 0x7F;

// Keys of the old keyboard that the game has no use for and the browser
// keeps: Tab moves the focus to the page's controls, Ctrl+R reloads.
bool BrowsersOwn(const PageKey& key) {
  return key.key == "Tab" || (key.ctrl && (key.key == "r" || key.key == "R"));
}

std::string Extended(uint8_t scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// The one character a key name holds, or -1 when it holds more or none.
int32_t SingleCharacter(std::string_view name) {
  std::size_t i = 0;
  const char32_t c = cp437::DecodeUtf8(name.data(), name.size(), i);
  return name.empty() || i != name.size() ? -1 : static_cast<int32_t>(c);
}

// Ctrl with a letter gives its control code 01h..1Ah.
std::string CtrlLetter(int32_t c) {
  if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 1));
  if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 1));
  return {};
}

}  // namespace

std::string KeyBytes(const PageKey& key) {
  if (key.alt || BrowsersOwn(key)) return {};
  for (const NamedKey& named : kNamedKeys) {
    if (named.name != key.key) continue;
    if (named.extended) return Extended(named.code);
    if (key.ctrl && named.code == 0x08) return std::string(1, static_cast<char>(kCtrlBackspace));
    return std::string(1, static_cast<char>(named.code));
  }
  const int32_t c = SingleCharacter(key.key);
  if (c < 0) return {};
  if (key.ctrl) return CtrlLetter(c);
  // Characters without a CP437 code are dropped, and those whose glyph has a
  // control key's code (← 1Bh would be Esc).
  const int code = TypedKey(static_cast<char32_t>(c));
  if (code < 0) return {};
  return std::string(1, static_cast<char>(code));
}

}  // namespace pc::web
