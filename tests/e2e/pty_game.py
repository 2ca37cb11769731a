"""The real binary on a pseudo-terminal that the test holds itself, for what a
tmux pane cannot do: stop reading the game's output, go away without a hang-up
signal, or take a paste of any bytes at all.

PtyGame starts the game in a temporary directory on an 80 x 50 pty (as the
terminal of its own session unless told otherwise), reads what it writes and
keeps it, and tells how the game ended. For another user it runs a copy of the
game in that directory, which the user owns, so the game need not be where
the user may reach it (a clone in /root), with the user's own group and no
other groups. Texts are looked for in the output with
the escape sequences taken out.
"""
import fcntl
import os
import pty
import pwd
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

ESCAPES = re.compile(rb"\x1b\[[0-9;?<=>]*[ -/]*[@-~]|\x1b[()][0-9A-Za-z]|\x1b[^\[()]")
F6 = b"\x1b[17~"
# xterm's sequences for leaving the alternate screen and showing the cursor.
LEAVE_ALTERNATE = b"\x1b[?1049l"
CURSOR_ON = b"\x1b[?25h"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


class PtyGame:
    def __init__(self, game, env=None, controlling=True, user=None, columns=80, rows=50, before_start=None):
        self.dir = tempfile.mkdtemp(prefix="zirbelot-pty-")
        program = os.path.realpath(game)
        as_user = {}
        if user is not None:  # a player who may not open the test's pty anew
            shutil.chown(self.dir, user)
            program = shutil.copy(program, self.path(os.path.basename(program)))
            as_user = dict(user=user, group=pwd.getpwnam(user).pw_gid, extra_groups=[])
        self.master, self.slave = pty.openpty()
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        self.modes = termios.tcgetattr(self.slave)
        if before_start is not None:  # the terminal as the game finds it
            before_start(self)
        e = dict(os.environ, TERM="xterm-256color", SDL_AUDIODRIVER="dummy", LANG="C.UTF-8",
                 LC_ALL="C.UTF-8", ZIRBELOT_SEED="1", **(env or {}))
        # A terminal of its own session, as a shell gives it; without one the
        # game has the pty as standard input and output only, as under su.
        take_terminal = (lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0)) if controlling else None
        self.proc = subprocess.Popen([program], stdin=self.slave, stdout=self.slave,
                                     stderr=self.slave, cwd=self.dir, env=e, start_new_session=True,
                                     preexec_fn=take_terminal, **as_user)
        self.output = b""

    def path(self, name):
        return os.path.join(self.dir, name)

    def read(self, seconds, until=lambda: False):
        """Reads for up to `seconds`, or until until() holds; returns whether it did."""
        end = time.monotonic() + seconds
        while not until():
            left = end - time.monotonic()
            if left <= 0:
                return False
            ready, _, _ = select.select([self.master], [], [], min(left, 0.05))
            if ready:
                try:
                    self.output += os.read(self.master, 65536)
                except OSError:  # the game's side is closed
                    time.sleep(0.05)
        return True

    def text(self):
        return ESCAPES.sub(b"", self.output).decode("utf-8", "replace")

    def wait_for(self, text, seconds=20):
        if not self.read(seconds, lambda: text in self.text()):
            fail(f"the game did not show {text!r}; the last it wrote:\n{self.text()[-600:]}")

    def send(self, data, pause=0.3):
        os.write(self.master, data)
        self.read(pause)

    def ended(self):
        return self.proc.poll() is not None

    def wait_end(self, seconds):
        """Waits for the game's end without reading its terminal; True once it ended."""
        end = time.monotonic() + seconds
        while not self.ended() and time.monotonic() < end:
            time.sleep(0.02)
        return self.ended()

    def state(self):
        """The process state: R running, S sleeping, T stopped..."""
        with open(f"/proc/{self.proc.pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0]

    def modes_restored(self):
        return termios.tcgetattr(self.slave) == self.modes

    def close(self):
        if not self.ended():
            self.proc.kill()
            self.proc.wait()
        for fd in (self.master, self.slave):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self.dir, ignore_errors=True)


def file_state(path):
    """What shows that a file was written anew: its identity, time and bytes."""
    st = os.stat(path)
    with open(path, "rb") as f:
        return st.st_ino, st.st_mtime_ns, f.read()


def change_keys(game):
    """Assigns worm 1 the keys 1 2 3 4 on the settings screen: a change of the
    data file that only the save at the end writes."""
    game.wait_for("INFORMATIONEN:")
    game.send(F6)
    for key in b"1234":
        game.send(bytes([key]))


SIGNAL_STATUS = {signal.SIGINT: 130, signal.SIGTERM: 143, signal.SIGHUP: 129}


def expect_killed_by(game, sig, what):
    if game.proc.returncode != -sig:
        fail(f"{what}: the game ended with {game.proc.returncode}, not as killed by {signal.Signals(sig).name}")


def run_also_as_player(run_cases, name):
    """Runs the cases for the tester, and as root also for a player made for
    them, with a group of its own, who may not open the test's pty anew (as
    under su); then says ok."""
    run_cases()
    if os.geteuid() == 0:
        player = f"zirbelot-{name}-{os.getpid()}"
        subprocess.run(["useradd", "--system", "--user-group", "--no-create-home", "--shell", "/usr/sbin/nologin",
                        player], check=True)
        try:
            run_cases(player)
        finally:
            subprocess.run(["userdel", player], check=False)
            subprocess.run(["groupdel", player], check=False, stderr=subprocess.DEVNULL)
    else:
        print("not root: the cases of a player who may not open the terminal anew are left out")
    print("ok")
