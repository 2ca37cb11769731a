// Whether the terminal takes UTF-8, asked of the terminal itself where the
// locale does not say so: many terminals that take UTF-8 are reached without
// a UTF-8 locale (a fresh minimal system, ssh), and 8-bit ones with it unset.
#pragma once

#include "platform/machine/internals_only.h"

namespace pc::term {

// Writes one character of two bytes in UTF-8 at the start of the cursor's
// line and asks for the cursor's position (ESC [ 6 n): a terminal that took
// the two bytes as one glyph takes UTF-8, one that moved two cells counts
// bytes. A terminal that does not answer within about 100 ms, or answers
// anything else, counts as one that takes UTF-8. The terminal must be in raw
// mode; whatever else it sends meanwhile is dropped.
bool TerminalTakesUtf8(int inFd, int outFd);

}  // namespace pc::term
