// Which colours go to the terminal: the PC's own red, green and blue where
// the terminal declares them (not through GNU screen, which shows none), and
// the palette's numbered colours otherwise, also on an entry whose setaf takes
// numbers as red, green and blue.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal/direct_colour.h"
#include "platform/terminal/frame_writer.h"

namespace {

using pc::term::FrameWriter;
using pc::term::Pen;
using pc::term::TerminalCapabilities;
using pc::term::TerminalTraits;

// Sets the variables for the life of the object; an empty value unsets one.
class Environment {
 public:
  Environment(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (auto [name, value] : values) {
      const char* was = getenv(name);
      saved_.push_back({name, was != nullptr ? std::optional<std::string>(was) : std::nullopt});
      if (*value != '\0')
        setenv(name, value, 1);
      else
        unsetenv(name);
    }
  }
  ~Environment() {
    for (const auto& [name, was] : saved_)
      if (was)
        setenv(name, was->c_str(), 1);
      else
        unsetenv(name);
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(DirectColour, DeclaredByTheEntryOrByColortermOutsideScreen) {
  struct Case {
    const char* colorterm;
    const char* term;
    const char* sty;
    bool entrySaysRgb;
    bool direct;
  } cases[] = {
      {"truecolor", "xterm-256color", "", false, true},
      {"24bit", "xterm-256color", "", false, true},
      {"", "xterm-256color", "", false, false},
      {"yes", "xterm-256color", "", false, false},
      {"", "xterm-direct", "", true, true},
      // Inside GNU screen: its TERM, or its window's name in STY.
      {"truecolor", "screen", "", false, false},
      {"truecolor", "screen.xterm-256color", "", false, false},
      {"24bit", "screen-256color", "", false, false},
      {"truecolor", "xterm-256color", "4242.pts-1.host", false, false},
  };
  for (const Case& c : cases) {
    Environment env{{"COLORTERM", c.colorterm}, {"TERM", c.term}, {"STY", c.sty}};
    TerminalCapabilities caps;
    caps.directColour = c.entrySaysRgb;
    EXPECT_EQ(pc::term::DirectColourDeclared(caps), c.direct)
        << "COLORTERM=" << c.colorterm << " TERM=" << c.term << " STY=" << c.sty;
  }
}

// xterm-direct's entry: numbers below 8 are the palette's, all others red,
// green and blue.
TerminalCapabilities DirectEntry() {
  TerminalCapabilities caps;
  caps.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e38:2::%p1%{65536}%/%d:%p1%{256}%/%{255}%&%d:%p1%{255}%&%d%;m";
  caps.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e48:2::%p1%{65536}%/%d:%p1%{256}%/%{255}%&%d:%p1%{255}%&%d%;m";
  caps.sgr0 = "\x1b[m";
  caps.op = "\x1b[39;49m";
  caps.directColour = true;
  return caps;
}

std::string Written(const TerminalCapabilities& caps, bool pcColours, int fg, int bg) {
  TerminalTraits traits;
  traits.directColour = pcColours;
  FrameWriter writer(caps, traits);
  writer.SetSize(80, 25);
  writer.Put(Pen{fg, bg}, U'x');
  return writer.Bytes();
}

TEST(DirectColour, TheTerminalsPaletteIsAskedForByNumberOnADirectEntry) {
  struct Case {
    int fg, bg;
    const char* sequence;
  } cases[] = {
      {1, 0, "\x1b[0;31;40mx"},
      {7, 4, "\x1b[0;37;44mx"},
      {8, 0, "\x1b[0;90;40mx"},
      {12, 1, "\x1b[0;94;41mx"},
      {15, 7, "\x1b[0;97;47mx"},
  };
  for (const Case& c : cases) {
    std::string bytes = Written(DirectEntry(), false, c.fg, c.bg);
    EXPECT_EQ(bytes, c.sequence) << "colour " << c.fg << " on " << c.bg;
    EXPECT_EQ(bytes.find(":2:"), std::string::npos);
  }
  // The PC's own colours where they are wanted: brown as the PC showed it.
  EXPECT_EQ(Written(DirectEntry(), true, 3, 0), "\x1b[0;38;2;170;85;0;48;2;0;0;0mx");
}

}  // namespace
