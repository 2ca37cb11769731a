#!/usr/bin/env python3
"""The game on a pseudo-terminal that answers the cursor position report as a
UTF-8 terminal (the two bytes of a character moved the cursor one cell), as
an 8-bit one (two cells), or not at all, with a locale that does not say
UTF-8 and with one that does. It goes from the title to the settings and
ends; every byte it wrote is checked. Usage: utf8_probe.py GAME"""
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
UTF8_FACE = "☺".encode()


class Game:
    def __init__(self, binary, lang, answer_column):
        self.answer_column = answer_column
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

    def read(self, seconds):
        ready, _, _ = select.select([self.master], [], [], seconds)
        if not ready:
            return False
        try:
            chunk = os.read(self.master, 65536)
        except OSError:
            return False
        self.out += chunk
        while self.out.count(ASK) > self.asked:
            self.asked += 1
            if self.answer_column is not None:
                os.write(self.master, b"\x1b[1;%dR" % self.answer_column)
        return bool(chunk)

    def wait_for(self, text, seconds=20):
        end = time.monotonic() + seconds
        while text not in self.out:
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


def play(binary, lang, answer):
    g = Game(binary, lang, answer)
    try:
        g.wait_for(b"Version 1.00")
        g.key(b"\x1b")
        g.wait_for(b"INFORMATIONEN:")
        g.key(b"\x1b")
    finally:
        code = g.finish()
    return g, code


# locale, the column the terminal answers (None: no answer), UTF-8 expected
CASES = [
    ("C", 3, False),
    ("C", 2, True),
    ("C", None, True),
    ("C.UTF-8", 3, True),  # the locale says it: nothing asked
]


def main():
    binary = sys.argv[1]
    failures = []
    for lang, answer, utf8 in CASES:
        g, code = play(binary, lang, answer)
        name = f"LANG={lang}, answer {answer}"
        asked = g.out.count(ASK)
        if asked != (0 if lang.endswith("UTF-8") else 1):
            failures.append(f"{name}: asked {asked} times")
        if code != 0:
            failures.append(f"{name}: exit code {code}")
        if b"\x1b]104" in g.out:
            failures.append(f"{name}: the palette was reset")
        after = g.out[g.out.find(ASK) + len(ASK):] if asked else g.out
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
