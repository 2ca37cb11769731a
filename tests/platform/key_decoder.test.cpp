// The terminal's key decoding: raw byte strings as terminals send them, and
// the key bytes of the old keyboard that they must give.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scripted/scripted_backend.h"

namespace {

using pc::Ext;
using pc::term::DecodeKeys;

struct Case {
  const char* what;
  std::string raw;
  std::string keys;
};

std::string Bytes(const char* s, std::size_t n) { return std::string(s, n); }

const Case kCases[] = {
    // Cursor keys in normal and application mode.
    {"up", "\x1b[A", Ext(0x48)},
    {"up, application mode", "\x1bOA", Ext(0x48)},
    {"left", "\x1b[D", Ext(0x4B)},
    {"left, application mode", "\x1bOD", Ext(0x4B)},
    {"right", "\x1b[C", Ext(0x4D)},
    {"right, application mode", "\x1bOC", Ext(0x4D)},
    {"down", "\x1b[B", Ext(0x50)},
    {"down, application mode", "\x1bOB", Ext(0x50)},
    // Home and End in all their forms.
    {"Home, xterm", "\x1b[H", Ext(0x47)},
    {"Home, SS3", "\x1bOH", Ext(0x47)},
    {"Home, vt220", "\x1b[1~", Ext(0x47)},
    {"Home, rxvt", "\x1b[7~", Ext(0x47)},
    {"End, xterm", "\x1b[F", Ext(0x4F)},
    {"End, SS3", "\x1bOF", Ext(0x4F)},
    {"End, vt220", "\x1b[4~", Ext(0x4F)},
    {"End, rxvt", "\x1b[8~", Ext(0x4F)},
    {"Page Up", "\x1b[5~", Ext(0x49)},
    {"Page Down", "\x1b[6~", Ext(0x51)},
    {"Insert", "\x1b[2~", Ext(0x52)},
    {"Delete", "\x1b[3~", Ext(0x53)},
    {"keypad centre, xterm", "\x1b[E", Ext(0x4C)},
    {"keypad centre, SS3", "\x1bOE", Ext(0x4C)},
    {"keypad centre, Linux console", "\x1b[G", Ext(0x4C)},
    // Function keys.
    {"F1, SS3", "\x1bOP", Ext(0x3B)},
    {"F2, SS3", "\x1bOQ", Ext(0x3C)},
    {"F3, SS3", "\x1bOR", Ext(0x3D)},
    {"F4, SS3", "\x1bOS", Ext(0x3E)},
    {"F1, vt220", "\x1b[11~", Ext(0x3B)},
    {"F2, vt220", "\x1b[12~", Ext(0x3C)},
    {"F3, vt220", "\x1b[13~", Ext(0x3D)},
    {"F4, vt220", "\x1b[14~", Ext(0x3E)},
    {"F1, Linux console", "\x1b[[A", Ext(0x3B)},
    {"F2, Linux console", "\x1b[[B", Ext(0x3C)},
    {"F3, Linux console", "\x1b[[C", Ext(0x3D)},
    {"F4, Linux console", "\x1b[[D", Ext(0x3E)},
    {"F5, Linux console", "\x1b[[E", Ext(0x3F)},
    {"F5", "\x1b[15~", Ext(0x3F)},
    {"F6", "\x1b[17~", Ext(0x40)},
    {"F7", "\x1b[18~", Ext(0x41)},
    {"F8", "\x1b[19~", Ext(0x42)},
    {"F9", "\x1b[20~", Ext(0x43)},
    {"F10", "\x1b[21~", Ext(0x44)},
    // Control keys.
    {"Enter as CR", "\r", "\r"},
    {"Enter as LF", "\n", "\r"},
    {"Backspace as DEL", "\x7f", "\b"},
    {"Backspace as BS", "\b", "\b"},
    {"Tab", "\t", "\t"},
    {"Ctrl-A", "\x01", "\x01"},
    {"Ctrl-C", "\x03", "\x03"},
    {"Ctrl-S", "\x13", "\x13"},
    {"Ctrl-Z", "\x1a", "\x1a"},
    {"Ctrl-Space would look like an extended key", Bytes("\0", 1), ""},
    // Printable ASCII and UTF-8.
    {"letters, digits and signs", "aZ09 ,.-~", "aZ09 ,.-~"},
    {"umlauts and sharp s", "äöüÄÖÜß", "\x84\x94\x81\x8e\x99\x9a\xe1"},
    {"paragraph sign", "§", "\x15"},
    {"signs above 7Fh", "¢£¥½«»°²", "\x9b\x9c\x9d\xab\xae\xaf\xf8\xfd"},
    {"no CP437 code: dropped", "a€b😀c", "abc"},
    // Glyphs of the control range stand for no key: a heart is not Ctrl-C,
    // the arrows are not Ctrl-Z and Esc, a note is not Enter.
    {"heart, the glyph of 03h", "a♥b", "ab"},
    {"smileys, 01h and 02h", "☺☻q", "q"},
    {"inverse bullet and circle, 08h and 09h", "◘○q", "q"},
    {"notes, 0Dh and 0Eh", "♪♫q", "q"},
    {"arrows right and left, 1Ah and 1Bh", "→←q", "q"},
    {"right angle, 1Ch", "∟q", "q"},
    {"triangle down, 1Fh, and the house, 7Fh (Ctrl-Backspace)", "▼⌂q", "q"},
    {"a stray continuation byte: dropped", "a\x80z", "az"},
    {"a lead byte without its continuation: dropped", "a\xc3z", "az"},
    // Esc and sequences among other keys.
    {"Esc before a letter (Alt-letter)", "\x1bx", "\x1bx"},
    {"Esc Esc", "\x1b\x1b", "\x1b\x1b"},
    {"keys around a sequence", "a\x1b[Ab", "a" + Ext(0x48) + "b"},
    {"two sequences in one read", "\x1b[B\x1bOP", Ext(0x50) + Ext(0x3B)},
    {"a modified key: dropped", "\x1b[1;5Aq", "q"},
    {"an unknown sequence: dropped", "\x1b[99~\x1b[Zq", "q"},
    {"a sequence broken by a control byte", "\x1b[1\rq", "\rq"},
    // Strings the terminal sends on its own: swallowed whole, never Esc or typed text.
    {"OSC ended by BEL (a window title)", "a\x1b]0;title\ab", "ab"},
    {"OSC ended by ST (a colour answer)", "\x1b]11;rgb:0000/0000/0000\x1b\\q", "q"},
    {"DCS (a terminal's version answer)", "\x1bP>|xterm(380)\x1b\\q", "q"},
    {"APC", "\x1b_Gi=1;OK\x1b\\q", "q"},
    {"PM", "\x1b^private\x1b\\q", "q"},
    {"SOS", "\x1bXany text\x1b\\q", "q"},
    {"a string holding what looks like keys", "\x1b]2;[A OA\aq", "q"},
    {"a string cut off by the next sequence", "\x1b]0;tit\x1b[A", Ext(0x48)},
    {"a string right after a key", "\x1b[B\x1b]0;x\a", Ext(0x50)},
};

TEST(KeyDecoder, GivesTheKeyBytesOfTheOldKeyboard) {
  for (const Case& c : kCases) {
    pc::term::DecodedKeys d = DecodeKeys(c.raw, true);
    EXPECT_EQ(d.keys, c.keys) << c.what;
    EXPECT_EQ(d.used, c.raw.size()) << c.what;
    // A complete input decodes the same whether or not more may follow.
    if (c.raw.back() != '\x1b') {
      EXPECT_EQ(DecodeKeys(c.raw, false).keys, c.keys) << c.what;
    }
  }
}

struct Tail {
  const char* what;
  std::string raw;
  std::string keysBefore;  // what decodes at once
  std::size_t used;        // where the unfinished tail begins
  std::string keysAfter;   // what the tail gives once it has waited long enough
};

const Tail kTails[] = {
    {"a lone Esc", "\x1b", "", 0, "\x1b"},
    // Fragments of sequences and strings: dropped whole once nothing more comes.
    {"Esc and the bracket", "\x1b[", "", 0, ""},
    {"a sequence waiting for its final byte", "x\x1b[1", "x", 1, ""},
    {"a sequence with parameters waiting", "\x1b[1;5", "", 0, ""},
    {"SS3 waiting for its letter", "\x1bO", "", 0, ""},
    {"Linux console F-key waiting for its letter", "\x1b[[", "", 0, ""},
    {"OSC without its end", "\x1b]0;half a tit", "", 0, ""},
    {"OSC whose ST is half there", "\x1b]0;title\x1b", "", 0, ""},
    {"DCS without its end", "q\x1bP1$r", "q", 1, ""},
    {"half of an umlaut", "a\xc3", "a", 1, ""},
    {"two thirds of a euro sign", "\xe2\x82", "", 0, ""},
};

TEST(KeyDecoder, WaitsForAnUnfinishedTailUntilItHasWaitedLongEnough) {
  for (const Tail& t : kTails) {
    pc::term::DecodedKeys now = DecodeKeys(t.raw, false);
    EXPECT_EQ(now.keys, t.keysBefore) << t.what;
    EXPECT_EQ(now.used, t.used) << t.what;
    pc::term::DecodedKeys later = DecodeKeys(std::string_view(t.raw).substr(now.used), true);
    EXPECT_EQ(later.keys, t.keysAfter) << t.what;
    EXPECT_EQ(later.used, t.raw.size() - now.used) << t.what;
  }
}

TEST(KeyDecoder, ASequenceSplitOverTwoReadsGivesOneKey) {
  std::string raw = "\x1b[2";
  pc::term::DecodedKeys first = DecodeKeys(raw, false);
  EXPECT_EQ(first.used, 0u);
  raw += "1~";
  EXPECT_EQ(DecodeKeys(raw, false).keys, Ext(0x44));
  std::string umlaut = "\xc3";
  EXPECT_EQ(DecodeKeys(umlaut, false).used, 0u);
  umlaut += "\xbc";
  EXPECT_EQ(DecodeKeys(umlaut, false).keys, "\x81");
}

}  // namespace
