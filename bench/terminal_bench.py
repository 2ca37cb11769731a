"""Measures the game in a pseudo-terminal: tick pace, key latency, bytes per
tick, CPU time and start-up, each beside a naive yardstick of the same run.
Usage: terminal_bench.py BUILD_DIR [--quick]   prints the figures as JSON
(ZIRBELOT_BENCH_GAME=path measures another build of the game against the
yardsticks of BUILD_DIR.)
"""
import json
import os
import random
import statistics
import subprocess
import sys
import time

from game_pty import Game, now_ns

MS = 1e6


def percentile(values, q):
    s = sorted(values)
    return s[min(len(s) - 1, int(q * len(s)))] if s else float("nan")


def summary(values):
    return {"n": len(values), "median": percentile(values, 0.5), "p99": percentile(values, 0.99),
            "min": min(values, default=float("nan")), "max": max(values, default=float("nan")),
            "mean": statistics.fmean(values) if values else float("nan")}


def event_time(e):
    return e[2] if e[0] == "D" else e[1]


def groups(events, t_from, t_to):
    """Splits the trace into groups that start with the first key look after a
    delay: in a round, one group is one tick (its key look, moves, sounds and
    the tick's delay)."""
    out, current, after_delay = [], None, True
    for e in events:
        if not t_from <= event_time(e) <= t_to:
            continue
        if e[0] == "K" and after_delay:
            current = {"looks": [], "delays": [], "presents": []}
            out.append(current)
        after_delay = e[0] == "D" or (after_delay and e[0] == "P")
        if current is None:
            continue
        {"K": current["looks"], "D": current["delays"], "P": current["presents"]}[e[0]].append(e)
    return out


def round_ticks(events, t_from, t_to):
    """The ticks of one round: the groups after the countdown (the group with
    its long waits), without the crash tick (its delay is followed by the
    crash sounds) and without groups that waited for nothing."""
    gs = [g for g in groups(events, t_from, t_to) if g["delays"]]
    start = next(i for i, g in enumerate(gs) if any(d[1] >= 250 for d in g["delays"]))
    return gs[start:-1]  # gs[start] is the countdown: it gives the first tick's start


def tick_table(gs, chunks):
    """Per tick: real period, intended period, cells drawn, bytes on the master."""
    rows, ci = [], 0
    for prev, g in zip(gs, gs[1:]):
        t0, t1 = prev["delays"][-1][3], g["delays"][-1][3]
        while ci < len(chunks) and chunks[ci][0] <= t0:
            ci += 1
        nbytes, cj = 0, ci
        while cj < len(chunks) and chunks[cj][0] <= t1:
            nbytes += len(chunks[cj][1])
            cj += 1
        rows.append({"real_ms": (t1 - t0) / MS, "intended_ms": sum(d[1] for d in g["delays"]),
                     "waits": len(g["delays"]),
                     "cells": sum(p[3] for p in g["presents"]), "bytes": nbytes,
                     "keys": any(k[2] for k in g["looks"])})
    return rows


def cpu_total(samples, spans):
    """CPU share over several spans together, between the samples inside each:
    of all threads, and of the main thread alone (the rest is the sound device's)."""
    cpu = main = wall = 0
    for t_from, t_to in spans:
        inside = [s for s in samples if t_from <= s[0] <= t_to]
        if len(inside) >= 2:
            cpu += inside[-1][1] - inside[0][1]
            main += inside[-1][2] - inside[0][2]
            wall += (inside[-1][0] - inside[0][0]) / 1e9
    return {"all": cpu / wall, "main": main / wall} if wall else {"all": float("nan"), "main": float("nan")}


def game_binary(build):
    return os.environ.get("ZIRBELOT_BENCH_GAME") or os.path.join(build, "zirbelot")


def setup_computers(g):
    g.wait_for("INFORMATIONEN:")
    for _ in range(3):
        g.send("f5")
        g.pump(0.15)
        g.send("enter")
        g.pump(0.15)
    g.wait_for("?¿?¿")


def play_round(g, level, sample=True):
    """Starts a level at the level selection and waits for the prompt after the
    round; returns the round's time span."""
    t = g.send(str(level))
    g.sample_cpu()
    while not g.shows("F4 / Beliebige Taste..."):
        if not g.pump(0.1, lambda: g.shows("F4 / Beliebige Taste...")) and g.closed:
            raise RuntimeError("the game ended in a round")
        if sample:
            g.sample_cpu()
    return t, now_ns()


def back_to_selection(g):
    g.send("space")
    g.wait_for("E H R U N G E N")
    g.send("space")
    g.wait_for("?¿?¿")


def quit_from_selection(g):
    g.send("esc")
    g.wait_for("INFORMATIONEN:")
    g.send("esc")


SGR_BYTES = len("\x1b[93m\x1b[44m")  # a foreground and a background of the 16 colours


def every_cell_bytes(screen):
    """The bytes of a repaint that writes every cell of the screen as it stands:
    a cursor move per row, each glyph, and a colour change wherever the colours change."""
    total, last = 0, None
    for y in range(screen.lines):
        total += len(f"\x1b[{y + 1};1H")
        for x in range(screen.columns):
            c = screen.buffer[y][x]
            look = (c.fg, c.bg, c.bold, c.reverse)
            if look != last:
                total += SGR_BYTES
                last = look
            total += len(c.data.encode())
    return total


def full_repaint_bytes(g):
    """A resize makes the game draw its whole screen anew: the bytes of that
    (ncurses clears first and leaves out the blank cells), and those of a
    repaint that writes every cell."""
    g.resize(81, 50)
    g.pump(0.3)
    t = now_ns()
    g.resize(80, 50)
    g.pump(0.4)
    return sum(len(c) for at, c in g.chunks if at > t), every_cell_bytes(g.screen)


def pace_run(build, level, min_ticks, seed):
    """Rounds of three computer worms until min_ticks ticks were seen; also the
    CPU share while waiting at the settings screen and in the level selection,
    the start-up and one full repaint at the prompt after the first round."""
    g = Game(game_binary(build), seed=seed)
    g.wait_for("INFORMATIONEN:")
    settle = now_ns()
    g.idle(3)
    settings_span = (settle, now_ns())
    setup_computers(g)
    t = now_ns()
    g.idle(3)
    selection_span = (t, now_ns())
    spans, repaint, tick_ms = [], None, (10 - level) * 8 - 4
    countdown_ms = 2 * (3 * level + 250) + 345
    while sum((b - a) / MS - countdown_ms for a, b in spans) / tick_ms < min_ticks:  # a guess
        spans.append(play_round(g, level))
        if repaint is None:
            repaint = full_repaint_bytes(g)
        back_to_selection(g)
    quit_from_selection(g)
    events = g.finish()
    rows, cpu = [], []
    for a, b in spans:
        gs = round_ticks(events, a, b)
        rows += tick_table(gs, g.chunks)
        cpu.append((gs[1]["delays"][-1][3], gs[-1]["delays"][-1][3]))
    cpu_play = cpu_total(g.cpu_samples, cpu)
    first_paint = next(e for e in events if e[0] == "P" and e[3] > 0)
    calibration = next(e for e in events if e[0] == "D" and e[1] == 1000)
    return {
        "rows": rows,
        "repaint_bytes": repaint[0],
        "every_cell_bytes": repaint[1],
        "cpu_settings": cpu_total(g.cpu_samples, [settings_span]),
        "cpu_selection": cpu_total(g.cpu_samples, [selection_span]),
        "cpu_play": cpu_play,
        "startup_ms": (first_paint[2] - g.exec_ns) / MS - 1000,
        "calibration_ms": (calibration[3] - calibration[2]) / MS,
        "selection_pace": selection_pace(events, *selection_span),
    }


def selection_pace(events, t_from, t_to):
    """The level selection's animation waits 10 ms between its looks for a key."""
    ds = [e for e in events if e[0] == "D" and t_from <= e[2] <= t_to]
    late = [(b[3] - a[3]) / MS - b[1] for a, b in zip(ds, ds[1:])]
    return summary(late)



STEPS = {"left": (-1, 0), "right": (1, 0), "up": (0, -1), "down": (0, 1)}
ZIGZAG = ["left", "up", "right", "up"]


WORM1_COLOURS = ("yellow", "brown", "brightyellow")  # colour 14, as the terminal model names it


def head_of(g):
    """The cells that show worm 1's head (☺ in its colour)."""
    return [(x, y) for y in range(g.screen.lines) for x, c in g.screen.buffer[y].items()
            if c.data == "☺" and c.fg in WORM1_COLOURS]


def latency_run(build, level, rounds, seed):
    """Worm 1 steered by keys, the others off: each key is sent at a random
    moment of a tick, and the time until the terminal shows the head moving
    the new way is taken; the trace tells how many ticks ended in between."""
    g = Game(game_binary(build), seed=seed)
    g.wait_for("INFORMATIONEN:")
    g.send("A")
    g.pump(0.15)
    g.send("enter")
    for _ in range(2):
        for k in ("f5", "f5", "enter"):
            g.pump(0.15)
            g.send(k)
    g.wait_for("?¿?¿")
    tick_ms = (10 - level) * 8 - 4
    rng = random.Random(seed)
    samples = []
    for _ in range(rounds):
        g.send(str(level))
        g.wait_for("LOS!!")
        if not g.pump(5, lambda: len(head_of(g)) >= 1):
            raise RuntimeError("worm 1 did not appear")
        head = head_of(g)[0]
        for i in range(60):
            key = ZIGZAG[i % 4]
            g.pump(rng.uniform(0, tick_ms) / 1000)
            dx, dy = STEPS[key]
            heads = sorted(head_of(g), key=lambda h: abs(h[0] - head[0]) + abs(h[1] - head[1]))
            if not heads or heads[0][1] < 4:
                break  # crashed, or near the top: the round is done
            head = heads[0]
            want = (head[0] + dx, head[1] + dy)
            t0 = g.send(key)
            if not g.pump(1, lambda: want in head_of(g)):
                break
            samples.append((t0, g.chunks[-1][0], tick_ms))
            head = want
        # The worm crashes by itself soon; Esc ends the round if it does not.
        if not g.shows("F4 / Beliebige Taste...") and not g.pump(5, lambda: g.shows("F4 / Beliebige Taste...")):
            g.send("esc")
            g.wait_for("F4 / Beliebige Taste...")
        back_to_selection(g)
    quit_from_selection(g)
    events = g.finish()
    ends = sorted(gr["delays"][-1][3] for gr in groups(events, 0, 2**63) if gr["delays"])
    out = []
    for t0, t1, tick in samples:
        ticks = sum(1 for e in ends if t0 < e <= t1)
        out.append({"ms": (t1 - t0) / MS, "ticks": ticks, "tick_ms": tick})
    return out


def echo_latency(count=200):
    """The floor: a raw pty with cat echoing each key at once."""
    import pty
    import select
    import subprocess
    master, slave = pty.openpty()
    proc = subprocess.Popen(["sh", "-c", "stty raw -echo; exec cat"], stdin=slave, stdout=slave,
                            stderr=slave, start_new_session=True)
    os.close(slave)
    time.sleep(0.3)
    values = []
    for i in range(count):
        t0 = now_ns()
        os.write(master, b"x")
        select.select([master], [], [], 1)
        os.read(master, 100)
        values.append((now_ns() - t0) / MS)
        time.sleep(0.002)
    proc.kill()
    proc.wait()
    os.close(master)
    return summary(values)


def naive_repaint(build, tick_ms=4, seconds=3):
    """CPU share, bytes per frame and start-up of the presenter that draws every cell each tick."""
    g = Game(os.path.join(build, "bench", "bench_naive_repaint"),
             args=(str(tick_ms), str(seconds), "result"))
    g.idle(seconds + 1, every=0.1)
    g.finish(keep=True)
    with open(os.path.join(g.dir, "result")) as f:
        first, frames = map(int, f.read().split())
    g.remove()
    total = sum(len(c) for _, c in g.chunks)
    return {"cpu": cpu_total(g.cpu_samples, [(first, first + int(seconds * 1e9))]),
            "bytes_per_frame": total / (frames + 1), "startup_ms": (first - g.exec_ns) / MS}


def naive_sleep(build, ms, count):
    out = subprocess.run([os.path.join(build, "bench", "bench_naive_sleep"), str(ms), str(count)],
                         capture_output=True, text=True, check=True).stdout
    return {k: float(v) for k, v in (kv.split("=") for kv in out.split())}


def startup_default_audio(build):
    """Start-up with the sound device the machine offers, not the dummy one."""
    g = Game(game_binary(build), env={"SDL_AUDIODRIVER": None})
    g.wait_for("INFORMATIONEN:")
    g.send("esc")
    events = g.finish()
    first_paint = next(e for e in events if e[0] == "P" and e[3] > 0)
    return (first_paint[2] - g.exec_ns) / MS - 1000


def main():
    build = os.path.abspath(sys.argv[1])
    quick = "--quick" in sys.argv
    result = {"levels": {}, "latency": {}}
    for level in (1, 5, 9):
        min_ticks = (150 if quick else 400) if level < 9 else (300 if quick else 1500)
        r = pace_run(build, level, min_ticks, seed=level)
        rows = r.pop("rows")
        clean = [x for x in rows if not x["keys"]]
        late = [x["real_ms"] - x["intended_ms"] for x in clean]
        tick_ms = (10 - level) * 8 - 4
        result["levels"][level] = {
            "tick_ms": tick_ms, "late": summary(late),
            "faster_than_intended": sum(1 for x in late if x < 0),
            "late_per_wait": summary([(x["real_ms"] - x["intended_ms"]) / x["waits"] for x in clean]),
            "most_waits": max(x["waits"] for x in clean),
            "bytes": summary([x["bytes"] for x in clean]),
            "cells": summary([x["cells"] for x in clean]),
            "naive_sleep": naive_sleep(build, tick_ms, max(50, (2000 if quick else 6000) // tick_ms)), **r}
    for level in (1, 5, 9):
        samples = latency_run(build, level, 1 if quick else 3, seed=10 + level)
        result["latency"][level] = {
            "ms": summary([s["ms"] for s in samples]),
            "ticks": {t: sum(1 for s in samples if s["ticks"] == t) for t in sorted({s["ticks"] for s in samples})},
            "tick_ms": (10 - level) * 8 - 4}
    result["echo_latency"] = echo_latency()
    result["naive_repaint"] = naive_repaint(build)
    result["startup_default_audio_ms"] = startup_default_audio(build)
    json.dump(result, sys.stdout, indent=1, default=float)
    print()


if __name__ == "__main__":
    main()
