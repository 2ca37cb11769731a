#!/usr/bin/env python3
"""The game on a pseudo-terminal that answers the cursor position report as a
UTF-8 terminal (the two bytes of a character moved the cursor one cell), as
an 8-bit one (two cells), or not at all, with a locale that does not say
UTF-8 and with one that does; at once, as over a slow link (within the
second the game waits), or only once the title is shown in UTF-8. It goes
from the title to the settings and ends; every byte it wrote is checked: an
answer in time gets no UTF-8 at all, a late one the whole screen drawn anew
in its glyphs.
Usage: utf8_probe.py GAME"""
import fcntl
import os
import pty
import re
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

ASK = b"\x1b[6n"
CURSOR_TO = re.compile(rb"\x1b\[(\d+);(\d+)H")
CLEAR = b"\x1b[H\x1b[2J"
TITLE = b"Version 1.00"
LATE = "late"  # the answer once the title is shown
UTF8_FACE = "☺".encode()


class Game:
    def __init__(self, binary, lang, answer_column, delay):
        self.answer_column = answer_column
        self.delay = delay
        self.due = None  # when the answer goes out, and the row it names
        self.answered_at = None  # how much output there was when it went out
        self.out = b""
        self.asked = 0
        self.master, slave = pty.openpty()
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 80, 0, 0))
        env = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
        env.update(TERM="xterm-256color", LANG=lang, SDL_AUDIODRIVER="dummy", ZIRBELOT_SEED="1")
        self.dir = tempfile.TemporaryDirectory()
        self.proc = subprocess.Popen([binary], stdin=slave, stdout=slave, stderr=slave, cwd=self.dir.name,
                                     env=env, start_new_session=True,
                                     preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)

    def row_asked(self):
        """The row of the last cursor motion before the question: the
        terminal's cursor row when it answers."""
        before = self.out[:self.out.rfind(ASK)]
        moves = CURSOR_TO.findall(before)
        return int(moves[-1][0]) if moves else 1

    def answer_when_due(self):
        if self.due is None:
            return
        if self.due[0] == LATE and TITLE in self.out or self.due[0] != LATE and time.monotonic() >= self.due[0]:
            os.write(self.master, b"\x1b[%d;%dR" % (self.due[1], self.answer_column))
            self.answered_at = len(self.out)
            self.due = None

    def read(self, seconds):
        self.answer_when_due()
        if self.due is not None and self.due[0] != LATE:
            seconds = max(0, min(seconds, self.due[0] - time.monotonic()))
        ready, _, _ = select.select([self.master], [], [], seconds)
        if not ready:
            self.answer_when_due()
            return self.due is not None
        try:
            chunk = os.read(self.master, 65536)
        except OSError:
            return False
        self.out += chunk
        while self.out.count(ASK) > self.asked:
            self.asked += 1
            if self.answer_column is not None:
                when = LATE if self.delay == LATE else time.monotonic() + self.delay
                self.due = (when, self.row_asked())
        self.answer_when_due()
        return bool(chunk)

    def wait_for(self, text, seconds=20, start=0):
        end = time.monotonic() + seconds
        while text not in self.out[start:]:
            if time.monotonic() > end or (not self.read(0.2) and self.proc.poll() is not None):
                raise AssertionError(f"did not see {text!r}")

    def key(self, k):
        os.write(self.master, k)

    def finish(self):
        try:
            self.proc.wait(20)
        finally:
            while self.read(0.2):
                pass
            if self.proc.poll() is None:
                self.proc.kill()
            os.close(self.master)
            self.dir.cleanup()
        return self.proc.returncode


def play(binary, lang, answer, delay):
    g = Game(binary, lang, answer, delay)
    problem = None
    try:
        g.wait_for(TITLE)
        if g.answer_column is not None:
            end = time.monotonic() + 10
            while g.answered_at is None and time.monotonic() < end:
                g.read(0.1)
            # The screen drawn anew once the answer is in.
            g.wait_for(CLEAR, start=g.answered_at)
        g.key(b"\x1b")
        g.wait_for(b"INFORMATIONEN:")
        g.key(b"\x1b")
    except AssertionError as e:
        problem = str(e)
        g.proc.kill()
    finally:
        code = g.finish()
    return g, code, problem


# locale, the column the terminal answers (None: no answer), after how many
# seconds, UTF-8 expected
CASES = [
    ("C", 3, 0, False),
    ("C", 2, 0, True),
    ("C", None, 0, True),
    ("C", 3, 0.3, False),  # a slow link: still in time
    ("C", 3, LATE, False),  # too late for the start: the glyphs change then
    ("C.UTF-8", 3, 0, True),  # the locale says it: nothing asked
]


def main():
    binary = sys.argv[1]
    failures = []
    for lang, answer, delay, utf8 in CASES:
        g, code, problem = play(binary, lang, answer, delay)
        name = f"LANG={lang}, answer {answer} after {delay} s" if delay != LATE else f"LANG={lang}, a late answer {answer}"
        if problem:
            failures.append(f"{name}: {problem}")
            continue
        asked = g.out.count(ASK)
        if asked != (0 if lang.endswith("UTF-8") else 1):
            failures.append(f"{name}: asked {asked} times")
        if code != 0:
            failures.append(f"{name}: exit code {code}")
        if b"\x1b]104" in g.out:
            failures.append(f"{name}: the palette was reset")
        after = g.out[g.out.find(ASK) + len(ASK):] if asked else g.out
        if delay == LATE:  # UTF-8 at first, from the repaint after the answer on not
            if UTF8_FACE not in g.out[:g.answered_at]:
                failures.append(f"{name}: no UTF-8 glyphs before the answer")
            after = g.out[g.out.find(CLEAR, g.answered_at):]
        if utf8 and UTF8_FACE not in after:
            failures.append(f"{name}: no UTF-8 glyphs")
        if not utf8:
            high = sorted({b for b in after if b >= 0x80})
            if high:
                failures.append(f"{name}: bytes {[hex(b) for b in high[:8]]} went to an 8-bit terminal")
            if b"\x1b(0" not in after:
                failures.append(f"{name}: no line drawing of the terminal's own")
            if b"Bis bald" not in after:
                failures.append(f"{name}: no farewell")
    for f in failures:
        print("FAIL:", f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
