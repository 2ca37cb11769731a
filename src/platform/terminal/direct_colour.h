// Whether the terminal shows colours as red, green and blue: its terminfo
// entry says so (RGB), or the environment does (COLORTERM, as terminals set
// it). GNU screen shows no such colours, and a COLORTERM it passes on from the
// terminal it runs in says nothing of screen itself.
#pragma once

#include "platform/machine/internals_only.h"

#include "platform/terminal/terminal_capabilities.h"

namespace pc::term {

// From the entry and the environment: COLORTERM, TERM and STY.
bool DirectColourDeclared(const TerminalCapabilities& caps);

}  // namespace pc::term
