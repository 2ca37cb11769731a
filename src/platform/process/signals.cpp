// Signal handlers that set a flag and write a byte to a pipe (the self-pipe
// trick), so a poll() that waits for keys or time wakes up at once.
#include "platform/process/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "platform/backend.h"

namespace pc {
namespace {

volatile std::sig_atomic_t endSignal = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t suspend = 0;
int wakePipe[2] = {-1, -1};
bool installed = false;

void Wake() {
  char byte = 1;
  [[maybe_unused]] ssize_t n = write(wakePipe[1], &byte, 1);
}

void OnEndSignal(int sig) {
  if (endSignal == 0) endSignal = sig;
  Wake();
}

void OnResize(int) {
  resized = 1;
  Wake();
}

void OnSuspend(int) {
  suspend = 1;
  Wake();
}

void Handle(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking call returns at once
  sigaction(sig, &action, nullptr);
}

}  // namespace

void CatchSignals() {
  if (installed) return;
  installed = true;
  // Without a pipe the signals still end the game, only at the end of a wait.
  if (pipe(wakePipe) == 0) {
    for (int fd : wakePipe) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  for (int sig : kEndSignals) Handle(sig, OnEndSignal);
  Handle(SIGWINCH, OnResize);
  Handle(SIGTSTP, OnSuspend);
}

int WakeFd() { return wakePipe[0]; }

void DrainWake() {
  char buffer[64];
  while (read(wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

void NoteEndSignal(int sig) {
  if (endSignal == 0) endSignal = sig;
}

int TakeEndSignal() {
  int sig = endSignal;
  endSignal = 0;
  return sig;
}

bool EndSignalPending() { return endSignal != 0; }

void NoteSuspend() { suspend = 1; }

bool TakeSuspend() {
  bool was = suspend != 0;
  suspend = 0;
  return was;
}

void StopHere() {
  Handle(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);  // returns once the shell continues the program (fg)
  Handle(SIGTSTP, OnSuspend);
}

bool TakeResize() {
  bool was = resized != 0;
  resized = 0;
  return was;
}

}  // namespace pc
