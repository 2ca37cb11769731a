"""Driving the game in a pseudo-terminal for the benchmarks: the trace split
into ticks, the way through the screens to a round of computer worms, key
latency, and the bare yardsticks (a raw pty's echo, a bare poll()).
"""
import os
import random
import statistics
import subprocess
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
        if e[0] == "T" or not t_from <= event_time(e) <= t_to:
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


def to_settings(g):
    """On 25 rows the title fills the screen and waits for a key."""
    g.wait_for("HOLDEN*Quarzlicht-Spielwerk")
    if not g.pump(0.5, lambda: g.shows("INFORMATIONEN:")) and not g.shows("INFORMATIONEN:"):
        g.send("space")
    g.wait_for("INFORMATIONEN:")


def setup_computers(g):
    to_settings(g)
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


STEPS = {"left": (-1, 0), "right": (1, 0), "up": (0, -1), "down": (0, 1)}
WORM1_COLOURS = ("yellow", "brown", "brightyellow")  # colour 14, as the terminal model names it


def head_of(g):
    """The cells that show worm 1's head (☺ in its colour)."""
    return [(x, y) for y in range(g.screen.lines) for x, c in g.screen.buffer[y].items()
            if c.data == "☺" and c.fg in WORM1_COLOURS]


def free_ahead(g, head, step, most=6):
    """How many cells from the head in the direction `step` are empty field
    (a blank on the field's black; the trails are blue)."""
    n, (x, y) = 0, head
    while n < most:
        x, y = x + step[0], y + step[1]
        if not (0 <= x < g.screen.columns and 1 <= y < g.screen.lines - 2):
            break
        c = g.screen.buffer[y][x]
        if c.data != " " or c.bg not in ("black", "default"):
            break
        n += 1
    return n


def turned(head, step, now):
    """Whether the head, once at `head`, has moved the way `step` turns it:
    the worm went across that way, wherever along its old way it turned."""
    return any((h[0] - head[0]) * step[0] > 0 or (h[1] - head[1]) * step[1] > 0 for h in now)


def steer_key(g, head, moving):
    """A turn across the way the worm moves, to the side with more room, or
    None when neither side has room for three cells."""
    sides = [k for k, s in STEPS.items() if s[0] * moving[0] + s[1] * moving[1] == 0]
    best = max(sides, key=lambda k: free_ahead(g, head, STEPS[k]))
    return best if free_ahead(g, head, STEPS[best]) >= 3 else None


def round_over(g):
    return g.shows("F4 / Beliebige Taste...")


def latency_run(binary, level, keys, most_rounds, seed):
    """Worm 1 steered by keys, the others off, round after round until `keys`
    keys were sent (or `most_rounds` rounds were played). Each key turns the
    worm across its way, to a side with room, at a random moment of a tick;
    it is shown when the terminal shows the head moving the new way, within
    two ticks. A key after which the worm's head is gone within those two
    ticks came in the tick the worm crashed (into what the terminal did not
    show yet, or as it turned) and is counted apart; lost is a key that did
    not turn a worm that is still there."""
    g = Game(binary, seed=seed)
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
    samples, counts = [], {"sent": 0, "lost": 0, "crash_tick": 0, "rounds": 0}
    while counts["sent"] < keys and counts["rounds"] < most_rounds:
        counts["rounds"] += 1
        g.send(str(level))
        g.wait_for("LOS!!")
        if not g.pump(5, lambda: len(head_of(g)) >= 1):
            raise RuntimeError("worm 1 did not appear")
        head, moving = head_of(g)[0], None
        while counts["sent"] < keys and not round_over(g):
            g.pump(rng.uniform(0, tick_ms) / 1000)
            now = head_of(g)
            if not now:
                break  # crashed by itself
            step = (now[0][0] - head[0], now[0][1] - head[1])
            head = now[0]
            if step != (0, 0):
                moving = (max(-1, min(1, step[0])), max(-1, min(1, step[1])))
            key = steer_key(g, head, moving) if moving else None
            if key is None:
                continue
            t0 = g.send(key)
            counts["sent"] += 1
            if g.pump(2 * tick_ms / 1000 + 0.001, lambda: turned(head, STEPS[key], head_of(g))):
                samples.append((t0, g.chunks[-1][0], tick_ms))
                head, moving = head_of(g)[0], STEPS[key]
            elif not head_of(g) or round_over(g):
                counts["crash_tick"] += 1
                break
            else:
                counts["lost"] += 1
        # The worm crashes by itself soon; Esc ends the round if it does not.
        if not round_over(g) and not g.pump(5, lambda: round_over(g)):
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
    return out, counts


def echo_latency(count=200):
    """The floor: a raw pty with cat echoing each key at once."""
    import pty
    import select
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


def naive_sleep(build, ms, count):
    out = subprocess.run([os.path.join(build, "bench", "bench_naive_sleep"), str(ms), str(count)],
                         capture_output=True, text=True, check=True).stdout
    return {k: float(v) for k, v in (kv.split("=") for kv in out.split())}


