// platform/process/    signals, quiet stderr and the timing trace.
//
// The signals every backend answers: SIGINT, SIGTERM and SIGHUP end the game,
// SIGWINCH says the terminal changed its size, SIGTSTP asks it to stop until
// the shell continues it. The handlers only note the signal and wake a
// waiting poll(); the backend acts on it at its next wait.
//
// A game that ends on a signal gives the devices it writes to a second: from
// then on it waits for none of them (SIGALRM, from a timer, cuts off a write
// that blocks).
#pragma once

#include "platform/machine/internals_only.h"

#include <chrono>

namespace pc {

// How long an ending game waits for the devices it writes to.
inline constexpr std::chrono::seconds kEndGrace{1};

// Installs the handlers (once; later calls do nothing).
void CatchSignals();
// A descriptor that becomes readable when a signal arrives.
int WakeFd();
// Empties the wake descriptor after poll() found it readable.
void DrainWake();
// Notes an ending signal as if it had arrived (Ctrl-C as a key, a terminal
// that went away).
void NoteEndSignal(int sig);
// The ending signal that arrived, or 0; each one is reported once.
int TakeEndSignal();
// Whether an ending signal arrived that was not taken yet.
bool EndSignalPending();
// When the game, ending on a signal, waits for nothing more: kEndGrace after
// the first ending signal; time_point::max() before one came.
std::chrono::steady_clock::time_point EndGraceOver();
// Runs `cut` in the signal handler of a timer once EndGraceOver() has come,
// and again each tenth of a second until it returns true: it ends a write
// that blocks. It may do only what a signal handler may. One at a time; a
// later call replaces it.
void AtEndGraceOver(bool (*cut)());
// Notes a request to stop as if SIGTSTP had arrived (Ctrl-Z as a key).
void NoteSuspend();
// Whether a stop was asked for since the last call.
bool TakeSuspend();
// Stops the program as SIGTSTP does by default; returns when it is continued.
void StopHere();
// Whether the terminal was resized since the last call.
bool TakeResize();

}  // namespace pc
