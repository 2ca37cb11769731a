// The key a typed character presses, the same for every backend: what the
// keyboard's text gives (a terminal's UTF-8, a window's text input, the
// page's key names) becomes a CP437 code here.
#pragma once

namespace pc {

// The CP437 code that typing `c` gives as a key, or -1 when it gives none: a
// character the code page lacks gives none, and so does one whose glyph has
// the code of a control key (below 20h, and 7Fh), as ♥ 03h, ◘ 08h, ♪ 0Dh,
// ← 1Bh and ⌂ 7Fh have: typed or pasted, they would interrupt, erase,
// confirm or end like Ctrl-C, Backspace, Enter and Esc.
int TypedKey(char32_t c);

}  // namespace pc
