// Reading the capabilities through terminfo (ncurses' tinfo).
#include "platform/terminal/terminal_capabilities.h"

#include <curses.h>
#include <term.h>

#include <cctype>
#include <initializer_list>
#include <utility>

namespace pc::term {
namespace {

// Padding ($<5>, $<2*/>) asks slow terminals for delays; nothing today needs them.
std::string WithoutPadding(const char* s) {
  std::string out;
  for (const char* p = s; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = p + 2;
      while (*end != '\0' && *end != '>' && (std::isdigit(static_cast<unsigned char>(*end)) || *end == '.' ||
                                              *end == '*' || *end == '/'))
        ++end;
      if (*end == '>') {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

std::string StringCap(const char* name) {
  const char* s = tigetstr(name);
  return s == nullptr || s == reinterpret_cast<const char*>(-1) ? std::string() : WithoutPadding(s);
}

bool FlagCap(const char* name) { return tigetflag(name) > 0; }

int NumberCap(const char* name) {
  int n = tigetnum(name);
  return n < 0 ? 0 : n;
}

// The entry ncurses holds is changed in place: it keeps two tables of the
// strings, one for programs and one for itself, that share the text of each
// string. A string cut to nothing is sent as nothing.
char* TextOfString(const char* name) {
  char* s = tigetstr(name);
  return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

}  // namespace

TerminalCapabilities CapabilitiesOfTerminal() {
  TerminalCapabilities c;
  c.cup = StringCap("cup");
  c.hpa = StringCap("hpa");
  c.vpa = StringCap("vpa");
  c.cuf = StringCap("cuf");
  c.cub = StringCap("cub");
  c.cuu = StringCap("cuu");
  c.cud = StringCap("cud");
  c.cuf1 = StringCap("cuf1");
  c.cub1 = StringCap("cub1");
  c.cuu1 = StringCap("cuu1");
  c.cud1 = StringCap("cud1");
  c.cr = StringCap("cr");
  c.clear = StringCap("clear");
  c.rmam = StringCap("rmam");
  c.smam = StringCap("smam");
  c.ich = StringCap("ich");
  c.ich1 = StringCap("ich1");
  c.smir = StringCap("smir");
  c.rmir = StringCap("rmir");
  c.acsc = StringCap("acsc");
  c.smacs = StringCap("smacs");
  c.rmacs = StringCap("rmacs");
  c.enacs = StringCap("enacs");
  c.sgr0 = StringCap("sgr0");
  c.bold = StringCap("bold");
  c.dim = StringCap("dim");
  c.smul = StringCap("smul");
  c.rev = StringCap("rev");
  c.blink = StringCap("blink");
  c.setaf = StringCap("setaf");
  c.setab = StringCap("setab");
  c.op = StringCap("op");
  c.autoMargins = FlagCap("am");
  c.lateWrap = FlagCap("xenl");
  c.backColourErase = FlagCap("bce");
  // RGB is a flag in most entries, the bits per colour in some.
  c.directColour = FlagCap("RGB") || NumberCap("RGB") > 0;
  c.noColourVideo = NumberCap("ncv");
  return c;
}

void LeavePaletteAlone() {
  for (const char* name : {"oc", "initc", "initp"})
    if (char* s = TextOfString(name)) s[0] = '\0';
}

void WithoutAlternateScreenSwitch(const std::function<void()>& step) {
  char* enter = TextOfString("smcup");
  char* leave = TextOfString("rmcup");
  char enterFirst = enter != nullptr ? std::exchange(enter[0], '\0') : '\0';
  char leaveFirst = leave != nullptr ? std::exchange(leave[0], '\0') : '\0';
  step();
  if (enter != nullptr) enter[0] = enterFirst;
  if (leave != nullptr) leave[0] = leaveFirst;
}

}  // namespace pc::term
