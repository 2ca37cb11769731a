"""A paste of 10 MB of random bytes holding no Ctrl-C, Ctrl-Z, Esc or Ctrl-\\
never ends or stops the game, however its bytes decode: the glyphs whose code
page 437 codes are those of control keys (a heart is 03h, the arrows 1Ah and
1Bh) are spread through it. The Ctrl-C key afterwards still ends the game.
Usage: paste_any_bytes.py GAME
"""
import os
import random
import select
import signal
import sys
import time

from pty_game import PtyGame, expect_killed_by, fail

SIZE = 10 * 1000 * 1000
CONTROL_GLYPHS = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶▬↨↑↓→←∟↔▲▼⌂".encode()
KEEP_OUT = {0x03, 0x1A, 0x1B, 0x1C}  # Ctrl-C, Ctrl-Z, Esc, Ctrl-\


def paste_bytes():
    rng = random.Random(25)
    allowed = bytes(b for b in range(256) if b not in KEEP_OUT)
    chunks = []
    for _ in range(SIZE // 4096):
        chunks.append(bytes(rng.choice(allowed) for _ in range(4096 - len(CONTROL_GLYPHS))))
        chunks.append(CONTROL_GLYPHS)
    return b"".join(chunks)


def paste(game, data, seconds=90):
    """Writes `data` as the terminal takes it, reading the game's output meanwhile."""
    os.set_blocking(game.master, False)
    sent, end = 0, time.monotonic() + seconds
    while sent < len(data) and not game.ended() and time.monotonic() < end:
        readable, writable, _ = select.select([game.master], [game.master], [], 0.05)
        if readable:
            try:
                game.output += os.read(game.master, 65536)
            except OSError:
                pass
        if writable:
            try:
                sent += os.write(game.master, data[sent:sent + 65536])
            except BlockingIOError:
                pass
    os.set_blocking(game.master, True)
    return sent


game = PtyGame(sys.argv[1])
try:
    game.wait_for("INFORMATIONEN:")
    data = paste_bytes()
    sent = paste(game, data)
    game.read(1)
    if game.ended():
        fail(f"the game ended with {game.proc.returncode} after {sent} bytes of the paste")
    if sent < len(data):
        fail(f"the game took only {sent} bytes of the paste")
    if game.state() == "T":
        fail("the paste stopped the game")
    game.send(b"\x03")
    if not game.wait_end(5):
        fail("Ctrl-C after the paste did not end the game")
    expect_killed_by(game, signal.SIGINT, "Ctrl-C after the paste")
    if not game.modes_restored():
        fail("the terminal's modes are not those from before")
finally:
    game.close()
print("ok")
