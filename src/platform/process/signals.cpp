// Signal handlers that set a flag and write a byte to a pipe (the self-pipe
// trick), so a poll() that waits for keys or time wakes up at once.
#include "platform/process/signals.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>

#include "platform/backend.h"

namespace pc {
namespace {

volatile std::sig_atomic_t endSignal = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t suspend = 0;
int wakePipe[2] = {-1, -1};
bool installed = false;

// The steady clock's nanoseconds at the first ending signal; 0 before one.
std::atomic<int64_t> endedAt{0};
std::atomic<bool (*)()> graceCut{nullptr};
timer_t graceTimer{};
bool graceTimerMade = false;
constexpr long kCutAgainNs = 100'000'000;

int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);  // the steady clock's
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

constexpr int64_t kEndGraceNs = std::chrono::nanoseconds(kEndGrace).count();

// Sets the timer to the end of the grace, then each tenth of a second.
void ArmGraceTimer() {
  if (!graceTimerMade || graceCut.load() == nullptr || endedAt.load() == 0) return;
  int64_t left = endedAt.load() + kEndGraceNs - NowNs();
  if (left < 1) left = 1;
  itimerspec when{};
  when.it_value.tv_sec = static_cast<time_t>(left / 1'000'000'000);
  when.it_value.tv_nsec = static_cast<long>(left % 1'000'000'000);
  when.it_interval.tv_nsec = kCutAgainNs;
  timer_settime(graceTimer, 0, &when, nullptr);
}

void Ended(int sig) {
  if (endSignal == 0) endSignal = sig;
  int64_t none = 0;
  if (endedAt.compare_exchange_strong(none, NowNs())) ArmGraceTimer();
}

void OnGraceOver(int) {
  bool (*cut)() = graceCut.load();
  if (cut != nullptr && !cut()) return;
  itimerspec off{};
  timer_settime(graceTimer, 0, &off, nullptr);
}

void Wake() {
  char byte = 1;
  [[maybe_unused]] ssize_t n = write(wakePipe[1], &byte, 1);
}

void OnEndSignal(int sig) {
  Ended(sig);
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

// `restart`: a blocking call goes on after the handler, else it returns at once.
void Handle(int sig, void (*handler)(int), bool restart = false) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = restart ? SA_RESTART : 0;
  sigaction(sig, &action, nullptr);
}

// The timer's signal interrupts nothing: what it cuts off returns by itself.
void MakeGraceTimer() {
  Handle(SIGALRM, OnGraceOver, true);
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = SIGALRM;
  graceTimerMade = timer_create(CLOCK_MONOTONIC, &event, &graceTimer) == 0;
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
  MakeGraceTimer();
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

void NoteEndSignal(int sig) { Ended(sig); }

int TakeEndSignal() {
  int sig = endSignal;
  endSignal = 0;
  return sig;
}

bool EndSignalPending() { return endSignal != 0; }

std::chrono::steady_clock::time_point EndGraceOver() {
  int64_t at = endedAt.load();
  if (at == 0) return std::chrono::steady_clock::time_point::max();
  return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(at + kEndGraceNs));
}

void AtEndGraceOver(bool (*cut)()) {
  graceCut.store(cut);
  ArmGraceTimer();
}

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
