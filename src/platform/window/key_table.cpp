// The table from SDL's key-downs to the BIOS key bytes.
#include "platform/window/key_table.h"

#include <array>

#include "platform/cp437.h"
#include "platform/keys/typed_key.h"

namespace pc::win {
namespace {

struct Extended {
  SDL_Keycode key;
  uint8_t scan;
};

// The keys that the BIOS reports as 0 and a scan code, with the keypad's
// keys as they are without Num Lock.
constexpr std::array<Extended, 31> kExtended = {{
    {SDLK_UP, 0x48},       {SDLK_KP_8, 0x48},
    {SDLK_LEFT, 0x4B},     {SDLK_KP_4, 0x4B},
    {SDLK_RIGHT, 0x4D},    {SDLK_KP_6, 0x4D},
    {SDLK_DOWN, 0x50},     {SDLK_KP_2, 0x50},
    {SDLK_HOME, 0x47},     {SDLK_KP_7, 0x47},
    {SDLK_END, 0x4F},      {SDLK_KP_1, 0x4F},
    {SDLK_PAGEUP, 0x49},   {SDLK_KP_9, 0x49},
    {SDLK_PAGEDOWN, 0x51}, {SDLK_KP_3, 0x51},
    {SDLK_INSERT, 0x52},   {SDLK_KP_0, 0x52},
    {SDLK_DELETE, 0x53},   {SDLK_KP_PERIOD, 0x53},
    {SDLK_KP_5, 0x4C},
    {SDLK_F1, 0x3B}, {SDLK_F2, 0x3C}, {SDLK_F3, 0x3D}, {SDLK_F4, 0x3E}, {SDLK_F5, 0x3F},
    {SDLK_F6, 0x40}, {SDLK_F7, 0x41}, {SDLK_F8, 0x42}, {SDLK_F9, 0x43}, {SDLK_F10, 0x44},
}};

bool IsKeypadDigit(SDL_Keycode key) {
  return (key >= SDLK_KP_1 && key <= SDLK_KP_0) || key == SDLK_KP_PERIOD;
}

std::string Byte(uint8_t b) { return std::string(1, static_cast<char>(b)); }

}  // namespace

KeyDown FromKeyDown(SDL_Keycode key, uint16_t modifiers) {
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
  if (enter && alt) return {{}, true};
  if (enter) return {Byte(0x0D)};
  if (key == SDLK_ESCAPE) return {Byte(0x1B)};
  if (key == SDLK_BACKSPACE) return {Byte(ctrl ? 0x7F : 0x08)};
  if (key == SDLK_TAB) return {Byte(0x09)};
  if (ctrl && !alt && key >= SDLK_a && key <= SDLK_z) return {Byte(static_cast<uint8_t>(key - SDLK_a + 1))};
  // With Num Lock the keypad types its digits, through the text input.
  if (IsKeypadDigit(key) && (modifiers & KMOD_NUM) != 0) return {};
  for (const Extended& e : kExtended)
    if (e.key == key) return {std::string{'\0', static_cast<char>(e.scan)}};
  return {};
}

std::vector<uint8_t> FromText(std::string_view utf8) {
  std::vector<uint8_t> keys;
  for (std::size_t i = 0; i < utf8.size();) {
    const int code = TypedKey(cp437::DecodeUtf8(utf8.data(), utf8.size(), i));
    if (code > 0) keys.push_back(static_cast<uint8_t>(code));
  }
  return keys;
}

}  // namespace pc::win
