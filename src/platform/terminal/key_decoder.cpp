// Key decoding by table: escape sequences to scan codes, a few control bytes
// to the keys a PC keyboard gives for them, UTF-8 to CP437.
#include "platform/terminal/key_decoder.h"

#include <cstdint>
#include <optional>

#include "platform/cp437.h"
#include "platform/keys/typed_key.h"

namespace pc::term {
namespace {

constexpr char kEsc = '\x1b';
constexpr char kBel = '\a';

struct Sequence {
  std::string_view bytes;
  uint8_t scanCode;
};

// The sequences of the keys that have a scan code, as xterm and its kin, the
// vt220 family, the Linux console and rxvt send them, in normal and in
// application cursor mode. Sequences with modifiers are not listed: dropped.
constexpr Sequence kSequences[] = {
    // Cursor keys.
    {"\x1b[A", 0x48}, {"\x1bOA", 0x48},    // up
    {"\x1b[D", 0x4B}, {"\x1bOD", 0x4B},    // left
    {"\x1b[C", 0x4D}, {"\x1bOC", 0x4D},    // right
    {"\x1b[B", 0x50}, {"\x1bOB", 0x50},    // down
    // The block above the cursor keys, and the keypad's centre.
    {"\x1b[H", 0x47}, {"\x1bOH", 0x47}, {"\x1b[1~", 0x47}, {"\x1b[7~", 0x47},  // Home
    {"\x1b[F", 0x4F}, {"\x1bOF", 0x4F}, {"\x1b[4~", 0x4F}, {"\x1b[8~", 0x4F},  // End
    {"\x1b[5~", 0x49},                                                        // Page Up
    {"\x1b[6~", 0x51},                                                        // Page Down
    {"\x1b[2~", 0x52},                                                        // Insert
    {"\x1b[3~", 0x53},                                                        // Delete
    {"\x1b[E", 0x4C}, {"\x1bOE", 0x4C}, {"\x1b[G", 0x4C}, {"\x1bOu", 0x4C},   // keypad 5
    // Function keys: SS3 (xterm), Esc [ n ~ (vt220, rxvt), Esc [ [ letter (Linux console).
    {"\x1bOP", 0x3B}, {"\x1b[11~", 0x3B}, {"\x1b[[A", 0x3B},  // F1
    {"\x1bOQ", 0x3C}, {"\x1b[12~", 0x3C}, {"\x1b[[B", 0x3C},  // F2
    {"\x1bOR", 0x3D}, {"\x1b[13~", 0x3D}, {"\x1b[[C", 0x3D},  // F3
    {"\x1bOS", 0x3E}, {"\x1b[14~", 0x3E}, {"\x1b[[D", 0x3E},  // F4
    {"\x1b[15~", 0x3F}, {"\x1b[[E", 0x3F},                    // F5
    {"\x1b[17~", 0x40},                                       // F6
    {"\x1b[18~", 0x41},                                       // F7
    {"\x1b[19~", 0x42},                                       // F8
    {"\x1b[20~", 0x43},                                       // F9
    {"\x1b[21~", 0x44},                                       // F10
};

constexpr int kDropped = -1;

struct Translation {
  char from;
  int to;  // the key byte, or kDropped
};

// Control bytes that do not stand for themselves. Every other control byte is
// the Ctrl-key of the PC with the same code (Tab 09h, Enter 0Dh, Ctrl-A 01h...).
constexpr Translation kTranslations[] = {
    {'\0', kDropped},   // Ctrl-Space: 0 would start an extended key
    {'\n', '\r'},       // Enter, as some terminals send it
    {'\x7f', '\b'},     // Backspace
};

bool IsParameterByte(char c) { return c >= 0x20 && c <= 0x3F; }
bool IsFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Esc and one of these start a string that runs up to its terminator: OSC
// (window titles, colour answers), DCS, SOS, PM and APC.
bool IsStringIntroducer(char c) { return c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_'; }

// The length of the string at the start of `s` up to BEL or ST (Esc \), 0
// while it is unfinished. An Esc of another sequence ends it before that Esc.
std::size_t StringLength(std::string_view s) {
  for (std::size_t i = 2; i < s.size(); ++i) {
    if (s[i] == kBel) return i + 1;
    if (s[i] != kEsc) continue;
    if (i + 1 == s.size()) return 0;
    return s[i + 1] == '\\' ? i + 2 : i;
  }
  return 0;
}

// The length of the escape sequence or string at the start of `s` (s[0] is
// Esc): 1 for a lone Esc, 0 while it is unfinished. A sequence broken by an
// odd byte ends before it, so that it is dropped and the odd byte read on its own.
std::size_t EscapeLength(std::string_view s) {
  if (s.size() < 2) return 0;
  if (IsStringIntroducer(s[1])) return StringLength(s);
  if (s[1] != '[' && s[1] != 'O') return 1;
  if (s[1] == '[' && s.size() > 2 && s[2] == '[') return s.size() < 4 ? 0 : 4;
  std::size_t i = 2;
  while (i < s.size() && IsParameterByte(s[i])) ++i;
  if (i == s.size()) return 0;
  return IsFinalByte(s[i]) ? i + 1 : i;
}

// The digits at `at`, moved past; nothing without one.
std::optional<int> Number(std::string_view s, std::size_t& at) {
  std::size_t start = at;
  int n = 0;
  while (at < s.size() && s[at] >= '0' && s[at] <= '9' && n < 100000) n = n * 10 + (s[at++] - '0');
  return at > start ? std::optional<int>(n) : std::nullopt;
}

// ESC [ row ; column R, the whole of `s`.
std::optional<CursorReport> CursorReportOf(std::string_view s) {
  std::size_t at = 2;
  std::optional<int> row = Number(s, at);
  if (!row || at >= s.size() || s[at++] != ';') return std::nullopt;
  std::optional<int> column = Number(s, at);
  if (!column || at + 1 != s.size() || s[at] != 'R') return std::nullopt;
  return CursorReport{*row, *column};
}

void PushExtended(std::string& keys, uint8_t scanCode) {
  keys += '\0';
  keys += static_cast<char>(scanCode);
}

// One escape sequence, or the Esc key; returns the bytes used, 0 if unfinished.
std::size_t DecodeEscape(std::string_view s, bool final, DecodedKeys& out) {
  std::string& keys = out.keys;
  std::size_t n = EscapeLength(s);
  if (n == 0 && !final) return 0;
  // What is still unfinished when nothing more comes is a fragment of a
  // sequence or string the terminal sent (Esc [, Esc O, a cut-off title):
  // dropped whole. Only an Esc on its own is the Esc key.
  if (n == 0 && s.size() > 1) return s.size();
  if (n <= 1) {
    keys += kEsc;
    return 1;
  }
  for (const Sequence& seq : kSequences)
    if (seq.bytes == s.substr(0, n)) PushExtended(keys, seq.scanCode);
  if (std::optional<CursorReport> report = CursorReportOf(s.substr(0, n))) out.report = report;
  return n;
}

std::size_t Utf8Length(unsigned char lead) {
  return lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
}

// One UTF-8 character as its CP437 code; returns the bytes used, 0 if unfinished.
std::size_t DecodeUtf8Char(std::string_view s, bool final, std::string& keys) {
  std::size_t n = Utf8Length(static_cast<unsigned char>(s[0]));
  std::size_t present = 1;
  while (present < s.size() && present < n && IsContinuation(s[present])) ++present;
  if (n == 0 || (present < n && present < s.size())) return 1;  // a broken byte: dropped
  if (present < n) return final ? present : 0;
  std::size_t i = 0;
  int code = TypedKey(cp437::DecodeUtf8(s.data(), n, i));
  if (code > 0) keys += static_cast<char>(code);
  return n;
}

// One key of any kind at the start of `s`; returns the bytes used, 0 if unfinished.
std::size_t DecodeOne(std::string_view s, bool final, DecodedKeys& out) {
  std::string& keys = out.keys;
  char b = s[0];
  if (b == kEsc) return DecodeEscape(s, final, out);
  if (static_cast<unsigned char>(b) >= 0x80) return DecodeUtf8Char(s, final, keys);
  for (const Translation& t : kTranslations) {
    if (t.from != b) continue;
    if (t.to != kDropped) keys += static_cast<char>(t.to);
    return 1;
  }
  keys += b;
  return 1;
}

}  // namespace

DecodedKeys DecodeKeys(std::string_view input, bool final) {
  DecodedKeys out;
  while (out.used < input.size()) {
    std::size_t n = DecodeOne(input.substr(out.used), final, out);
    if (n == 0) break;
    out.used += n;
  }
  return out;
}

}  // namespace pc::term
