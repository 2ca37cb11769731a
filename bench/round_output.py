"""Per-round output and cost figures of one build of the game, and the peers'.

round_output: one round of three computer worms at a level on a pty of some
rows; per tick the bytes read, the bound of frame_bound, the changed cells, the
busy time (the tick's period less its waits) and the present's part of it.
"""
import bisect
import os
import pty
import signal
import struct
import subprocess
import fcntl
import termios
import threading
import time

import pyte

import frame_bound
from game_pty import Game, now_ns
from terminal_bench import (MS, back_to_selection, cpu_total, play_round, quit_from_selection,
                            round_ticks, setup_computers, summary)


def tick_spans(gs):
    """(start, end, busy ns, present ns, lateness ms, the present's write ns)
    of each tick; the write is nan for a build whose trace does not note it."""
    out = []
    for prev, g in zip(gs, gs[1:]):
        t0, t1 = prev["delays"][-1][3], g["delays"][-1][3]
        waits = sum(d[3] - d[2] for d in g["delays"])
        present = sum(p[2] - p[1] for p in g["presents"])
        write = sum(p[2] - p[4] if len(p) > 4 else float("nan") for p in g["presents"])
        late = (t1 - t0) / MS - sum(d[1] for d in g["delays"])
        out.append((t0, t1, t1 - t0 - waits, present, late, write))
    return out


def round_output(binary, level, rows, seed):
    g = Game(binary, seed=seed, rows=rows)
    setup_computers(g)
    a, b = play_round(g, level, sample=False)
    g.pump(0.3)
    quit_from_selection_after_round(g)
    events = g.finish()
    gs = round_ticks(events, a, b)
    spans = tick_spans(gs)
    # The terminal model replayed: the frame at the end of each tick.
    screen = pyte.Screen(80, rows)
    stream = pyte.ByteStream(screen)
    chunks = g.chunks
    ci = 0
    while ci < len(chunks) and chunks[ci][0] <= spans[0][0]:
        stream.feed(chunks[ci][1])
        ci += 1
    bound = frame_bound.Bound(screen)
    ticks = []
    for t0, t1, busy, present, late, write in spans:
        n = 0
        while ci < len(chunks) and chunks[ci][0] <= t1:
            stream.feed(chunks[ci][1])
            n += len(chunks[ci][1])
            ci += 1
        least, old, cells = bound.frame()
        ticks.append({"bytes": n, "bound": least, "bound_old": old, "cells": cells, "busy_ms": busy / MS, "present_ms": present / MS,
                      "write_ms": write / MS, "late_ms": late})
    first_paint = next(e for e in events if e[0] == "P" and e[3] > 0)
    return {"ticks": ticks, "first_screen_ms": (first_paint[2] - g.exec_ns) / MS}


def quit_from_selection_after_round(g):
    back_to_selection(g)
    quit_from_selection(g)


def idle_span(g):
    """3 s of reading and sampling, once the sound device had a second and a
    half to fall asleep; returns the span."""
    g.pump(1.5)
    t = now_ns()
    g.idle(3)
    return t, now_ns()


def idle_screens(binary, seed=1):
    """CPU share, all threads, 3 s each at the settings screen, in the pause box and at the results."""
    g = Game(binary, seed=seed)
    g.wait_for("INFORMATIONEN:")
    settings = idle_span(g)
    setup_computers(g)
    g.send("1")
    g.wait_for("LOS!!")
    g.pump(0.5)
    g.send("space")
    g.wait_for("SPIELPAUSE")
    pause = idle_span(g)
    g.send("x")
    g.pump(0.3)
    g.send("esc")
    g.wait_for("F4 / Beliebige Taste...", 60)
    g.send("space")
    g.wait_for("E H R U N G E N")
    results = idle_span(g)
    g.send("space")
    g.wait_for("?¿?¿")
    quit_from_selection(g)
    g.finish()
    return {k: cpu_total(g.cpu_samples, [v])["all"] for k, v in
            (("settings", settings), ("pause", pause), ("results", results))}


class FileWatch(threading.Thread):
    """Notes when the sound file reaches each size (every 0.2 ms)."""

    def __init__(self, path):
        super().__init__(daemon=True)
        self.path, self.notes, self.stop = path, [], False

    def run(self):
        last = -1
        while not self.stop:
            try:
                size = os.stat(self.path).st_size
            except FileNotFoundError:
                size = -1
            if size != last:
                self.notes.append((now_ns(), size))
                last = size
            time.sleep(0.0002)


def tone_onset(binary, seed=1):
    """SDL's disk driver writes the sound to a file in real time: the lag from
    the stamp of the first tone after 3 s of silence (the countdown's first)
    to the moment its first sample reached the file."""
    path = os.path.join("/tmp", f"zirbelot-onset-{os.getpid()}-{seed}.raw")
    g = Game(binary, seed=seed, env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": path})
    watch = FileWatch(path)
    watch.start()
    setup_computers(g)
    g.pump(3)
    g.send("1")
    g.wait_for("LOS!!")
    g.pump(0.5)
    watch.stop = True
    watch.join()
    data = open(path, "rb").read()
    g.send("esc")
    g.wait_for("F4 / Beliebige Taste...", 60)
    quit_from_selection_after_round(g)
    events = g.finish()
    os.unlink(path)
    tones = [e for e in events if e[0] == "T" and e[2] != 0]
    stamp = tones[0][1] if tones else None
    # the file's last (re)start: sizes only grow between two openings
    start = max(i for i, (t, s) in enumerate(watch.notes) if i == 0 or s < watch.notes[i - 1][1])
    notes = watch.notes[start:]
    first = next((i for i in range(0, len(data) - 1, 2) if data[i:i + 2] != b"\0\0"), None)
    if stamp is None or first is None:
        return float("nan")
    written = next((t for t, s in notes if s > first), None)
    return (written - stamp) / MS if written else float("nan")


def main_thread_calls(log, offset_ns):
    """(monotonic ns, name) of each system call of strace's first process; a
    write is named by its descriptor: write(1) is the terminal, others the trace."""
    calls, main = [], None
    for line in open(log):
        parts = line.split(None, 2)
        if len(parts) < 3 or "(" not in parts[2] or parts[2].startswith("<..."):
            continue
        main = main or parts[0]
        if parts[0] == main:
            name = parts[2].split("(")[0]
            if name == "write":
                name = "write(1)" if parts[2].startswith("write(1,") else "write(trace)"
            calls.append((round(float(parts[1]) * 1e9) - offset_ns, name))
    return calls


def per_tick(counts, ticks):
    return {k: v / ticks for k, v in sorted(counts.items())} if ticks else {}


def syscalls(binary, level=9, seed=1):
    """System calls of the game's main thread in the ticks of a round (strace,
    its times put on the monotonic clock of the trace): per tick over all
    ticks, and over the ticks with one delay (no sound cue waits in them)."""
    log = f"/tmp/zirbelot-strace-{os.getpid()}"
    g = Game("/usr/bin/strace", seed=seed, args=("-f", "-ttt", "-qq", "-o", log, os.path.abspath(binary)))
    setup_computers(g)
    a, b = play_round(g, level, sample=False)
    offset = time.time_ns() - time.monotonic_ns()
    quit_from_selection_after_round(g)
    events = g.finish()
    gs = round_ticks(events, a, b)
    calls = main_thread_calls(log, offset)
    os.unlink(log)
    at = [c[0] for c in calls]
    every, plain, plain_ticks = {}, {}, 0
    for (t0, t1, *_), g in zip(tick_spans(gs), gs[1:]):
        single = len(g["delays"]) == 1
        plain_ticks += single
        for _, name in calls[bisect.bisect_right(at, t0):bisect.bisect_right(at, t1)]:
            every[name] = every.get(name, 0) + 1
            if single:
                plain[name] = plain.get(name, 0) + 1
    ticks = len(gs) - 1
    return {"ticks": ticks, "per_tick": per_tick(every, ticks), "plain_ticks": plain_ticks,
            "plain_per_tick": per_tick(plain, plain_ticks),
            "waits_per_tick": sum(len(g["delays"]) for g in gs[1:]) / max(1, ticks)}


def peer(command, first, every=None, seconds=6, rows=50):
    """A peer game on a pty of the same size under strace, sent the keys
    `first` at the start and the key `every` each 0.1 s: bytes and writes per
    frame (a frame: writes less than 2 ms apart) after its first second, and
    the CPU share of its process."""
    log = f"/tmp/zirbelot-peer-{os.getpid()}"
    master, slave = pty.openpty()
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, 80, 0, 0))
    proc = subprocess.Popen(["strace", "-f", "-ttt", "-qq", "-e", "trace=write", "-o", log, *command],
                            stdin=slave, stdout=slave, stderr=slave, start_new_session=True,
                            env=dict(os.environ, TERM="xterm-256color"),
                            preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
    os.close(slave)
    import select
    end = time.monotonic() + seconds
    pending = list(first)
    cpu0, next_key, steady = None, 0, time.time() + 1
    while time.monotonic() < end:
        r, _, _ = select.select([master], [], [], 0.05)
        if r:
            try:
                os.read(master, 65536)
            except OSError:
                break
        if pending and time.monotonic() > end - seconds + 0.5:
            os.write(master, pending.pop(0))
        elif every and time.monotonic() > next_key:
            os.write(master, every)
            next_key = time.monotonic() + 0.1
        if cpu0 is None and time.monotonic() > end - seconds + 1:
            cpu0 = (now_ns(), process_cpu(proc.pid))
    cpu1 = (now_ns(), process_cpu(proc.pid))
    os.killpg(proc.pid, signal.SIGKILL)
    proc.wait()
    os.close(master)
    writes = []
    for line in open(log):
        parts = line.split(None, 2)
        if len(parts) == 3 and parts[2].startswith("write(1,") and "=" in parts[2]:
            n = parts[2].rsplit("=", 1)[1].strip()
            if n.isdigit() and float(parts[1]) > steady:
                writes.append((float(parts[1]), int(n)))
    os.unlink(log)
    frames = min(1, len(writes)) + sum(1 for p, q in zip(writes, writes[1:]) if q[0] - p[0] > 0.002)
    frames = max(frames, 1)
    return {"bytes_per_frame": sum(n for _, n in writes) / frames, "writes_per_frame": len(writes) / frames,
            "cpu": (cpu1[1] - cpu0[1]) / ((cpu1[0] - cpu0[0]) / 1e9) if cpu0 else float("nan")}


def process_cpu(pid):
    """CPU seconds of all threads of strace's child, the peer game."""
    total = 0
    for p in children(pid):
        try:
            for tid in os.listdir(f"/proc/{p}/task"):
                total += int(open(f"/proc/{p}/task/{tid}/schedstat").read().split()[0])
        except FileNotFoundError:
            pass
    return total / 1e9


def children(pid):
    try:
        return [int(c) for c in open(f"/proc/{pid}/task/{pid}/children").read().split()]
    except FileNotFoundError:
        return []
