// COLORTERM=truecolor or 24bit, believed outside GNU screen.
#include "platform/terminal/direct_colour.h"

#include <cstdlib>
#include <string_view>

namespace pc::term {
namespace {

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// screen names its window in STY and gives its own TERM (screen,
// screen.xterm-256color, screen-256color...).
bool InsideScreen() { return !Environment("STY").empty() || Environment("TERM").starts_with("screen"); }

}  // namespace

bool DirectColourDeclared(const TerminalCapabilities& caps) {
  if (caps.directColour) return true;
  std::string_view declared = Environment("COLORTERM");
  return (declared == "truecolor" || declared == "24bit") && !InsideScreen();
}

}  // namespace pc::term
