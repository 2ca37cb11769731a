"""A terminal that stops reading never keeps the game from ending on SIGTERM,
SIGINT or SIGHUP, and a terminal that goes away without a hang-up signal ends
the game as SIGHUP does. Either way the game ends in order: the data file
saved with a change made just before, the record closed, and the terminal's
modes and screen given back. As root the cases run also for a player who may
not open the terminal anew (as under su), with a user made for the test, who
runs with a group of its own and no other groups. The game it is given sits
in a directory only root may enter, as in a clone in /root.
Usage: terminal_ends.py GAME
"""
import fcntl
import os
import pwd
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

from pty_game import (CURSOR_ON, LEAVE_ALTERNATE, PtyGame, change_keys, expect_killed_by, fail,
                      file_state, run_also_as_player)

GAME = os.path.realpath(sys.argv[1])
# Far more than the game may take; an end that waits on the terminal never comes.
END_SECONDS = 5


def stall(game):
    """Stops reading and makes the game draw its whole screen anew, again and
    again (a resize each time), until the terminal takes nothing more."""
    for i in range(200):
        columns = 80 + i % 2
        fcntl.ioctl(game.master, termios.TIOCSWINSZ, struct.pack("HHHH", 50, columns, 0, 0))
        game.proc.send_signal(signal.SIGWINCH)  # also where it is not the terminal's session's
        time.sleep(0.05)
        _, writable, _ = select.select([], [game.slave], [], 0)
        if not writable:
            return
    fail("the terminal never filled up")


def start_with_change(user, controlling=True):
    game = PtyGame(GAME, env={"ZIRBELOT_RECORD": "game.rec"}, controlling=controlling, user=user)
    game.wait_for("INFORMATIONEN:")
    if user:
        expect_only_own_group(game, user)
    saved = file_state(game.path("ZIRBELOT.DAT"))
    change_keys(game)
    return game, saved


def expect_only_own_group(game, user):
    with open(f"/proc/{game.proc.pid}/status") as f:
        status = dict(line.rstrip("\n").split(":\t", 1) for line in f if ":\t" in line)
    gid = str(pwd.getpwnam(user).pw_gid)
    if status["Gid"].split() != [gid] * 4 or status.get("Groups", "").split():
        fail(f"{user} runs with groups {status['Gid']} and {status.get('Groups')}, not its own group alone")


def expect_orderly_end(game, saved, what):
    if file_state(game.path("ZIRBELOT.DAT")) == saved:
        fail(f"{what}: the data file was not saved")
    replay = subprocess.run([GAME], cwd=game.dir, capture_output=True, text=True,
                            env=dict(os.environ, ZIRBELOT_REPLAY="game.rec", ZIRBELOT_REPLAY_HEADLESS="1"))
    if "the replay ended as recorded" not in replay.stderr:
        fail(f"{what}: the record was not closed: {replay.stderr.strip()}")


def stalled_then_signal(user, sig):
    """A terminal that takes nothing more when the signal comes; once it reads
    again it receives the way back to the user's screen, and its modes are as
    before."""
    what = f"{signal.Signals(sig).name} to a game whose terminal stopped reading" + (f" ({user})" if user else "")
    game, saved = start_with_change(user)
    try:
        stall(game)
        game.proc.send_signal(sig)
        if not game.wait_end(END_SECONDS):
            fail(f"{what}: the game did not end")
        expect_killed_by(game, sig, what)
        expect_orderly_end(game, saved, what)
        game.read(2, lambda: LEAVE_ALTERNATE in game.output and CURSOR_ON in game.output)
        if LEAVE_ALTERNATE not in game.output or CURSOR_ON not in game.output:
            fail(f"{what}: the terminal did not get its screen and cursor back")
        if not game.modes_restored():
            fail(f"{what}: the terminal's modes are not those from before")
    finally:
        game.close()


def terminal_gone(user, stalled):
    """The terminal goes away while the game is not its session's: no SIGHUP
    comes, the game reads the end of its terminal; also while it waits for the
    terminal to take a frame."""
    what = "a terminal gone" + (" while it took no output" if stalled else "") + (f" ({user})" if user else "")
    game, saved = start_with_change(user, controlling=False)
    try:
        if stalled:
            stall(game)
        os.close(game.master)
        if not game.wait_end(END_SECONDS):
            fail(f"{what}: the game did not end")
        expect_killed_by(game, signal.SIGHUP, what)
        expect_orderly_end(game, saved, what)
    finally:
        game.close()


def run_cases(user=None):
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        stalled_then_signal(user, sig)
    for stalled in (False, True):
        terminal_gone(user, stalled)


# The game comes from a directory only the tester may enter, as from a clone
# in /root: the player's cases hold that the player gets it where it may
# reach it.
hidden = tempfile.mkdtemp(prefix="zirbelot-root-only-")  # mode 700
try:
    GAME = shutil.copy(GAME, hidden)
    run_also_as_player(run_cases, "ends")
finally:
    shutil.rmtree(hidden, ignore_errors=True)
