// What the terminal's terminfo entry says about writing to it: the strings of
// the cursor motions and attributes the frame writer uses, as they stand in the
// entry (with parameters still to fill in, without the padding delays that
// only slow terminals of old needed), and the flags that change how a
// written cell or a clear behaves. An empty string: the terminal has none.
#pragma once

#include "platform/machine/internals_only.h"

#include <functional>
#include <string>

namespace pc::term {

struct TerminalCapabilities {
  std::string cup, hpa, vpa, cuf, cub, cuu, cud;  // parameterised motions
  std::string cuf1, cub1, cuu1, cud1, cr;         // motions by one cell
  std::string clear, rmam, smam;
  std::string ich, ich1, smir, rmir;              // inserting a cell: ich1 or ich, or insert mode
  std::string acsc, smacs, rmacs, enacs;          // the terminal's own line drawing
  std::string sgr0, bold, dim, smul, rev, blink;
  std::string setaf, setab, op;
  bool autoMargins = false;  // am: writing the last column wraps
  bool lateWrap = false;     // xenl: ... only at the next glyph
  bool backColourErase = false;  // bce: a clear fills in the current background
  bool directColour = false;  // RGB: colours as red, green and blue
  int noColourVideo = 0;     // ncv: attributes lost with colours (terminfo's bits)
};

// The capabilities of the terminal ncurses has set up (after newterm or
// setupterm).
TerminalCapabilities CapabilitiesOfTerminal();

// ncurses sends what the entry it has set up says; these change that entry.
// The game never changes a colour of the user's palette: the strings that set
// or reset palette colours (oc, initc, initp) are taken out, so that ncurses
// does not send them at start or end.
void LeavePaletteAlone();
// Runs `step` (an endwin or refresh) while the entry has no string to leave
// the alternate screen, and to enter it.
void WithoutAlternateScreenSwitch(const std::function<void()>& step);

}  // namespace pc::term
