"""A terminal whose output is stopped (flow control: Ctrl-S, or tcflow) takes
no byte at all, and no discarding makes room in it; the game still ends on
SIGTERM, SIGINT and SIGHUP within a second or so, as it would otherwise: the
data file saved with a change made just before, the terminal's modes as they
were. Stopped before the game starts, its very first write waits on it;
stopped during the game, the way back to the user's screen does. As root the
cases run also for a player who may not open the terminal anew (as under
su), with a user made for the test. Usage: stopped_terminal.py GAME
"""
import os
import select
import signal
import sys
import termios
import time

from pty_game import PtyGame, change_keys, expect_killed_by, fail, file_state, run_also_as_player

GAME = os.path.realpath(sys.argv[1])
# Far more than the second the game gives the terminal; an end that waits on
# the terminal never comes.
END_SECONDS = 5


def stop_output(game):
    termios.tcflow(game.slave, termios.TCOOFF)


def expect_end(game, sig, what):
    game.proc.send_signal(sig)
    if not game.wait_end(END_SECONDS):
        fail(f"{what}: the game did not end")
    expect_killed_by(game, sig, what)
    if not game.modes_restored():
        fail(f"{what}: the terminal's modes are not those from before")


def stopped_at_start(user, sig):
    what = f"{signal.Signals(sig).name} to a game whose terminal was stopped before it started" + (
        f" ({user})" if user else "")
    game = PtyGame(GAME, user=user, before_start=stop_output)
    try:
        # The game's first write waits on the terminal.
        time.sleep(1)
        if game.ended():
            fail(f"{what}: the game ended by itself")
        if select.select([game.master], [], [], 0)[0]:
            fail(f"{what}: the stopped terminal passed bytes on")
        expect_end(game, sig, what)
    finally:
        game.close()


def stopped_while_playing(user, sig):
    what = f"{signal.Signals(sig).name} to a game whose terminal was stopped" + (f" ({user})" if user else "")
    game = PtyGame(GAME, user=user)
    try:
        change_keys(game)
        saved = file_state(game.path("ZIRBELOT.DAT"))
        stop_output(game)
        game.proc.send_signal(signal.SIGWINCH)  # a frame that waits on the terminal
        game.send(b"\x1b[17~")  # and the next screen
        expect_end(game, sig, what)
        if file_state(game.path("ZIRBELOT.DAT")) == saved:
            fail(f"{what}: the data file was not saved")
    finally:
        game.close()


def run_cases(user=None):
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        stopped_at_start(user, sig)
        stopped_while_playing(user, sig)


run_also_as_player(run_cases, "stop")
