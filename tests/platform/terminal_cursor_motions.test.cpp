// The motion chosen between two cells: the shortest of cup and the pairs of
// a vertical and a horizontal step, on entries that differ in what they offer.
#include "platform/terminal/cursor_motions.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/terminal_capabilities.h"

#include <curses.h>
#include <term.h>

namespace {

using pc::term::CapabilitiesOfTerminal;
using pc::term::CursorMotions;

struct Case {
  const char* term;
  bool lineFeedKeepsColumn;
  int fromRow, fromCol, row, col;
  std::string motion;
};

const Case kCases[] = {
    {"xterm-256color", true, 3, 10, 3, 10, ""},                 // already there
    {"xterm-256color", true, -1, -1, 4, 9, "\x1b[5;10H"},       // from nowhere: only cup
    {"xterm-256color", true, 3, 10, 3, 11, "\x1b[C"},           // one on
    {"xterm-256color", true, 3, 10, 3, 8, "\b\b"},              // two back spaces beat cub
    {"xterm-256color", true, 3, 10, 3, 5, "\x1b[6G"},           // hpa before cub as long
    {"xterm-256color", true, 3, 10, 3, 0, "\r"},
    {"xterm-256color", true, 3, 40, 4, 0, "\n\r"},
    {"xterm-256color", true, 3, 10, 4, 10, "\n"},               // a line feed keeps the column
    {"xterm-256color", false, 3, 10, 4, 10, "\x1b[5d"},         // ... unless the driver adds a return
    {"xterm-256color", true, 3, 10, 4, 9, "\n\b"},              // a pair: down and back
    {"xterm-256color", true, 3, 10, 5, 0, "\n\n\r"},
    {"xterm-256color", true, 3, 10, 2, 10, "\x1b[A"},
    {"xterm-256color", true, 3, 10, 40, 70, "\x1b[41;71H"},     // far: cup
    {"xterm-256color", true, 3, 10, 30, 10, "\x1b[31d"},        // vpa beats cud
    {"xterm-256color", true, 3, 10, 12, 11, "\x1b[9B\x1b[C"},   // a pair of counted motions
    {"screen", true, 3, 10, 2, 10, "\x1bM"},                    // reverse index as one up
    {"vt100", true, 3, 40, 3, 1, "\r\x1b[C"},                 // no hpa: a return and one on
    {"ansi", true, 3, 10, 4, 10, "\x1b[B"},                     // no line feed in the entry
    {"ansi", true, 3, 10, 3, 9, "\x1b[D"},
};

TEST(TerminalCursorMotions, ChoosesTheShortestWay) {
  for (const Case& c : kCases) {
    int error = 0;
    ASSERT_EQ(setupterm(c.term, 1, &error), OK) << c.term;
    CursorMotions motions(CapabilitiesOfTerminal(), c.lineFeedKeepsColumn);
    motions.SetSize(80, 50);
    EXPECT_EQ(motions.Motion(c.fromRow, c.fromCol, c.row, c.col), c.motion)
        << c.term << " from " << c.fromRow << "," << c.fromCol << " to " << c.row << "," << c.col;
    del_curterm(cur_term);
  }
}

}  // namespace
