// The page's key table: the names the browser gives its
// key events, and the bytes of the old keyboard that they must give.
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scripted/scripted_backend.h"

namespace {

using pc::Ext;
using pc::web::KeyBytes;
using pc::web::PageKey;

struct Case {
  PageKey key;
  std::string bytes;
};

const Case kCases[] = {
    // Letters as typed, with Shift too; digits and punctuation.
    {{"a"}, "a"},
    {{"A"}, "A"},
    {{"7"}, "7"},
    {{" "}, " "},
    {{","}, ","},
    // The German keys: umlauts, sharp s and the paragraph sign in CP437.
    {{"ä"}, "\x84"},
    {{"Ö"}, "\x99"},
    {{"ü"}, "\x81"},
    {{"ß"}, "\xE1"},
    {{"§"}, "\x15"},
    // Glyphs whose code is a control key's press nothing: AltGr+Z types ←
    // on a German keyboard, whose code 1Bh is Esc's.
    {{"←"}, ""},
    {{"→"}, ""},
    {{"♪"}, ""},
    {{"◘"}, ""},
    {{"♥"}, ""},
    {{"☺"}, ""},
    {{"¶"}, ""},
    {{"⌂"}, ""},
    // Ordinary keys with names.
    {{"Escape"}, "\x1B"},
    {{"Enter"}, "\r"},
    {{"Backspace"}, "\b"},
    // Extended keys: F1 to F10, cursor and editing keys, the keypad centre.
    {{"F1"}, Ext(0x3B)},
    {{"F2"}, Ext(0x3C)},
    {{"F3"}, Ext(0x3D)},
    {{"F5"}, Ext(0x3F)},
    {{"F6"}, Ext(0x40)},
    {{"F10"}, Ext(0x44)},
    {{"ArrowUp"}, Ext(0x48)},
    {{"ArrowLeft"}, Ext(0x4B)},
    {{"ArrowRight"}, Ext(0x4D)},
    {{"ArrowDown"}, Ext(0x50)},
    {{"Home"}, Ext(0x47)},
    {{"End"}, Ext(0x4F)},
    {{"PageUp"}, Ext(0x49)},
    {{"PageDown"}, Ext(0x51)},
    {{"Insert"}, Ext(0x52)},
    {{"Delete"}, Ext(0x53)},
    {{"Clear"}, Ext(0x4C)},
    // Ctrl with a letter gives its control code, with Backspace 7Fh.
    {{"a", true}, "\x01"},
    {{"r"}, "r"},
    {{"S", true}, "\x13"},
    {{"y", true}, "\x19"},
    {{"Backspace", true}, "\x7F"},
    // What the old keyboard had not: left to the browser.
    {{"F11"}, ""},
    {{"F12"}, ""},
    {{"Shift"}, ""},
    {{"Dead"}, ""},
    {{"Unidentified"}, ""},
    {{"€"}, ""},
    {{"😀"}, ""},
    {{""}, ""},
    {{"1", true}, ""},
    // What the game has no use for: the browser's, for its focus, reload and zoom.
    {{"Tab"}, ""},
    {{"r", true}, ""},
    {{"R", true}, ""},
    {{"0", true}, ""},
    {{"+", true}, ""},
    {{"-", true}, ""},
    {{"=", true}, ""},
    {{"a", false, true}, ""},
    {{"F5", false, true}, ""},
};

TEST(WebKeys, EveryKeyOfTheTableGivesItsBytes) {
  for (const Case& c : kCases) {
    EXPECT_EQ(KeyBytes(c.key), c.bytes) << "key " << c.key.key << (c.key.ctrl ? " with Ctrl" : "")
                                        << (c.key.alt ? " with Alt" : "");
  }
}

}  // namespace
