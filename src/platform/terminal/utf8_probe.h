// Whether the terminal takes UTF-8, asked of the terminal itself where the
// locale does not say so: many terminals that take UTF-8 are reached without
// a UTF-8 locale (a fresh minimal system, ssh), and 8-bit ones with it unset.
//
// The question puts the cursor at the start of the probe's row, writes one
// character of two bytes in UTF-8 and asks for the cursor's position
// (ESC [ 6 n): a terminal that took the two bytes as one glyph takes UTF-8,
// one that moved two cells counts bytes. The answer comes with the keys; the
// row tells it from a key (modified function keys look alike, in row 1).
#pragma once

#include "platform/machine/internals_only.h"

#include <chrono>
#include <optional>
#include <string>

#include "platform/terminal/key_decoder.h"

namespace pc::term {

// How long the start waits for the answer; most terminals answer at once. A
// terminal that has not answered by then counts as one that takes UTF-8
// until its answer comes.
inline constexpr std::chrono::milliseconds kUtf8AnswerWait{1000};

// The bytes of the question, for a terminal whose cursor motion is `cup`.
std::string Utf8Probe(const std::string& cup);

// What a cursor position report says about UTF-8; nothing when it is not
// the answer to the probe.
std::optional<bool> Utf8Answer(const CursorReport& report);

}  // namespace pc::term
