// The window's key table: SDL key-downs and text input to the BIOS key bytes.
#include "platform/window/key_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pc::win::FromKeyDown;
using pc::win::FromText;

std::string Extended(uint8_t scan) { return std::string{'\0', static_cast<char>(scan)}; }

TEST(WindowKeyTable, KeyDownsGiveTheBiosBytes) {
  struct Case {
    SDL_Keycode key;
    uint16_t mod;
    std::string bytes;
    bool toggleFull;
  };
  const Case cases[] = {
      {SDLK_ESCAPE, KMOD_NONE, "\x1B", false},
      {SDLK_RETURN, KMOD_NONE, "\r", false},
      {SDLK_KP_ENTER, KMOD_NUM, "\r", false},
      {SDLK_BACKSPACE, KMOD_NONE, "\b", false},
      {SDLK_BACKSPACE, KMOD_LCTRL, "\x7F", false},
      {SDLK_TAB, KMOD_NONE, "\t", false},
      {SDLK_TAB, KMOD_LSHIFT, "\t", false},
      // Ctrl and a letter, also with Shift or Caps Lock.
      {SDLK_a, KMOD_LCTRL, "\x01", false},
      {SDLK_d, KMOD_RCTRL, "\x04", false},
      {SDLK_s, KMOD_LCTRL | KMOD_LSHIFT, "\x13", false},
      {SDLK_y, KMOD_LCTRL | KMOD_CAPS, "\x19", false},
      {SDLK_z, KMOD_LCTRL, "\x1A", false},
      // The cursor block and the function keys, with or without modifiers.
      {SDLK_UP, KMOD_NONE, Extended(0x48), false},
      {SDLK_LEFT, KMOD_NONE, Extended(0x4B), false},
      {SDLK_RIGHT, KMOD_LSHIFT, Extended(0x4D), false},
      {SDLK_DOWN, KMOD_NONE, Extended(0x50), false},
      {SDLK_HOME, KMOD_NONE, Extended(0x47), false},
      {SDLK_END, KMOD_NONE, Extended(0x4F), false},
      {SDLK_PAGEUP, KMOD_NONE, Extended(0x49), false},
      {SDLK_PAGEDOWN, KMOD_NONE, Extended(0x51), false},
      {SDLK_INSERT, KMOD_NONE, Extended(0x52), false},
      {SDLK_DELETE, KMOD_NONE, Extended(0x53), false},
      {SDLK_F1, KMOD_NONE, Extended(0x3B), false},
      {SDLK_F5, KMOD_NONE, Extended(0x3F), false},
      {SDLK_F10, KMOD_LSHIFT, Extended(0x44), false},
      // The keypad without Num Lock is the cursor block and its centre; with
      // Num Lock it types digits through the text input.
      {SDLK_KP_8, KMOD_NONE, Extended(0x48), false},
      {SDLK_KP_4, KMOD_NONE, Extended(0x4B), false},
      {SDLK_KP_5, KMOD_NONE, Extended(0x4C), false},
      {SDLK_KP_6, KMOD_NONE, Extended(0x4D), false},
      {SDLK_KP_2, KMOD_NONE, Extended(0x50), false},
      {SDLK_KP_7, KMOD_NONE, Extended(0x47), false},
      {SDLK_KP_1, KMOD_NONE, Extended(0x4F), false},
      {SDLK_KP_9, KMOD_NONE, Extended(0x49), false},
      {SDLK_KP_3, KMOD_NONE, Extended(0x51), false},
      {SDLK_KP_0, KMOD_NONE, Extended(0x52), false},
      {SDLK_KP_PERIOD, KMOD_NONE, Extended(0x53), false},
      {SDLK_KP_8, KMOD_NUM, "", false},
      {SDLK_KP_5, KMOD_NUM, "", false},
      // Printable keys give their text through the text input, not here.
      {SDLK_a, KMOD_NONE, "", false},
      {SDLK_a, KMOD_LSHIFT, "", false},
      {SDLK_SPACE, KMOD_NONE, "", false},
      {SDLK_1, KMOD_NONE, "", false},
      // Modifier keys alone, and keys the old keyboard did not have.
      {SDLK_LSHIFT, KMOD_LSHIFT, "", false},
      {SDLK_RCTRL, KMOD_RCTRL, "", false},
      {SDLK_LALT, KMOD_LALT, "", false},
      {SDLK_CAPSLOCK, KMOD_CAPS, "", false},
      {SDLK_NUMLOCKCLEAR, KMOD_NUM, "", false},
      {SDLK_F11, KMOD_NONE, "", false},
      {SDLK_LGUI, KMOD_LGUI, "", false},
      // Alt+Enter toggles full screen and gives no key.
      {SDLK_RETURN, KMOD_LALT, "", true},
      {SDLK_KP_ENTER, KMOD_RALT, "", true},
  };
  for (const Case& c : cases) {
    pc::win::KeyDown got = FromKeyDown(c.key, c.mod);
    EXPECT_EQ(got.bytes, c.bytes) << SDL_GetKeyName(c.key) << " with modifiers " << c.mod;
    EXPECT_EQ(got.toggleFull, c.toggleFull) << SDL_GetKeyName(c.key) << " with modifiers " << c.mod;
  }
}

TEST(WindowKeyTable, TextGivesCodePage437Keys) {
  struct Case {
    const char* utf8;
    std::vector<uint8_t> keys;
  };
  const Case cases[] = {
      {"a", {'a'}},
      {"A", {'A'}},
      {" ", {' '}},
      {"~", {'~'}},
      {"ä", {0x84}},
      {"ö", {0x94}},
      {"ü", {0x81}},
      {"Ä", {0x8E}},
      {"ß", {0xE1}},
      {"§", {0x15}},
      {"µ", {0xE6}},
      {"°", {0xF8}},
      {"Jürgen", {'J', 0x81, 'r', 'g', 'e', 'n'}},
      // Characters the code page lacks are dropped, the others kept.
      {"€", {}},
      {"a€b", {'a', 'b'}},
      {"漢", {}},
      // Control characters are keys of the key-downs, never of the text.
      {"\r", {}},
      {"\x7F", {}},
      // So are glyphs whose code is a control key's (AltGr+Z types ← on a
      // German keyboard, 1Bh, Esc's code): ♥ 03h, ◘ 08h, ♪ 0Dh, ⌂ 7Fh.
      {"←", {}},
      {"a←♪◘♥⌂b", {'a', 'b'}},
      {"☺¶▼", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FromText(c.utf8), c.keys) << c.utf8;
}

}  // namespace
