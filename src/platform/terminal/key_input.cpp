// Reading the terminal: poll() on the terminal and on the signal pipe, one
// read of what is there, and the decoder over everything not used yet.
#include "platform/terminal/key_input.h"

#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/terminal/key_decoder.h"
#include "platform/realtime/real_time.h"
#include "platform/process/signals.h"

namespace pc::term {
namespace {

constexpr char kCtrlC = 0x03;
constexpr char kCtrlZ = 0x1A;

}  // namespace

// A thread's timed waits may end up to its timer slack (50 us by default)
// after their deadline; the game's waits are meant to end at it.
KeyInput::KeyInput() { prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); }

void KeyInput::PollUntil(Clock::time_point deadline) {
  // Wake up in time to finish the waiting tail.
  if (!raw_.empty()) deadline = std::min(deadline, lastRead_ + kEscWait);
  timespec left{};
  pollfd fds[2] = {{fd_, POLLIN, 0}, {WakeFd(), POLLIN, 0}};
  int ready = ppoll(fds, 2, TimeLeft(deadline, left), nullptr);
  if (ready > 0) {
    if (fds[1].revents != 0) DrainWake();
    if (fds[0].revents != 0) ReadAvailable();
  }
  Decode(Clock::now());
}

void KeyInput::ReadAvailable() {
  char buffer[4096];
  ssize_t n = read(fd_, buffer, sizeof buffer);
  if (n > 0) {
    raw_.append(buffer, static_cast<std::size_t>(n));
    lastRead_ = Clock::now();
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    // The terminal is gone (its end, EIO after a hang-up): no more keys will
    // come, and the game ends as when the terminal hangs up, also where no
    // SIGHUP comes (the game is not the terminal's session's, as under su).
    NoteEndSignal(SIGHUP);
    fd_ = -1;
  }
}

void KeyInput::Decode(Clock::time_point now) {
  if (raw_.empty()) return;
  DecodedKeys d = DecodeKeys(raw_, now >= lastRead_ + kEscWait);
  if (d.report) report_ = d.report;
  std::string_view keys = d.keys;
  while (!keys.empty()) {
    std::size_t n = keys[0] == '\0' ? 2 : 1;
    Keep(keys.substr(0, n));
    keys.remove_prefix(n);
  }
  raw_.erase(0, d.used);
}

void KeyInput::Keep(std::string_view key) {
  // The raw terminal delivers Ctrl-C and Ctrl-Z as bytes; they interrupt and
  // suspend the game, as they do any other terminal program.
  if (key[0] == kCtrlC) {
    NoteEndSignal(SIGINT);
  } else if (key[0] == kCtrlZ) {
    NoteSuspend();
  } else {
    keys_.Keep(key);
  }
}

}  // namespace pc::term
