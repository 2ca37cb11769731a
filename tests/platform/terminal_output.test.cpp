// Writing to a terminal that takes nothing more: a signal that ends the game
// gives the rest of the write up, on the terminal's own description (a pty,
// opened anew) as on a shared one that cannot be (a pipe stands in for it),
// and the shared one is left blocking as it was.
#include "platform/terminal/terminal_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/process/signals.h"

namespace {

struct Ends {
  int reader = -1;  // the side that would read what is written, and does not
  int writer = -1;
  ~Ends() {
    for (int fd : {reader, writer})
      if (fd >= 0) close(fd);
  }
};

// Writes to `fd` until it takes nothing more, without blocking.
void Fill(int fd) {
  int flags = fcntl(fd, F_GETFL);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  std::string block(4096, 'x');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  fcntl(fd, F_SETFL, flags);
}

TEST(TerminalOutput, ASignalThatEndsTheGameGivesUpAWriteTheTerminalDoesNotTake) {
  Ends pty, pipeEnds;
  pty.reader = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(pty.reader, 0);
  ASSERT_EQ(grantpt(pty.reader), 0);
  ASSERT_EQ(unlockpt(pty.reader), 0);
  pty.writer = open(ptsname(pty.reader), O_RDWR | O_NOCTTY);
  ASSERT_GE(pty.writer, 0);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pipeEnds.reader = fds[0];
  pipeEnds.writer = fds[1];
  for (const Ends* ends : {&pty, &pipeEnds}) {
    const char* what = ends == &pty ? "a pty" : "a pipe";
    int flags = fcntl(ends->writer, F_GETFL);
    pc::term::TerminalOutput output;
    output.Open(ends->writer);
    output.Write("taken at once");  // room: all of it goes
    char buffer[64] = {};
    ASSERT_EQ(read(ends->reader, buffer, sizeof buffer), 13) << what;

    Fill(ends->writer);
    pc::NoteEndSignal(SIGTERM);
    output.Write(std::string(65536, 'y'));  // returns instead of waiting for room
    EXPECT_EQ(pc::TakeEndSignal(), SIGTERM) << what;
    EXPECT_EQ(fcntl(ends->writer, F_GETFL), flags) << what;
  }
}

}  // namespace
