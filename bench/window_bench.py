"""The window backend under Xvfb, beside the terminal backend in the same run.

Each figure three times (seeds 1 to 3), min / median / max:
- CPU of a level-1 round of three computer worms at 50 rows, over the eight
  seconds after its countdown: the game's threads in a 960 x 720 window (and
  the X server's, which copies the presented rectangles), the same round on an
  80 x 50 pty as the yardstick; goal: the window's game under 2 % of a core;
- CPU of the idle screens (settings, pause box, results), 3 s each, 1.5 s
  after arriving there, window and terminal; goal: under 0.1 %;
- key-down to present: worm 1 alone, steered by real key events (XTEST) at
  random moments of its ticks, until its round ends; from the moment the
  key-down came in (trace) to the end of the first present after the key look
  that took it; goal: at most one tick + 1 ms, misses counted. Apart from it,
  from the sending of the event to its coming in: Xvfb holds some XTEST
  events until the next request reaches it (a bare SDL program shows the
  same), so that part measures the X server, not the game;
- window mapped: from exec to the window's MapNotify; goal: within 200 ms.
Usage: window_bench.py ZIRBELOT_BINARY   prints JSON; report with --table FILE
"""
import json
import os
import random
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display, protocol
from Xlib.ext import xtest

from game_pty import Game, now_ns, read_trace
from terminal_bench import setup_computers, to_settings

SEEDS = (1, 2, 3)
ROUND_SPAN, IDLE_SPAN, SETTLE = 8.0, 3.0, 1.5
LEVEL1_TICK_MS = (10 - 1) * 8 - 4


def start_xvfb():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    number = os.read(read, 64).decode().strip()
    os.close(read)
    return server, f":{number}"


def task_cpu_seconds(pid):
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total / 1e9


class WindowGame:
    """The game in its window on the bench's X server, keys through XTEST."""

    def __init__(self, binary, display_name, seed):
        self.dir = tempfile.mkdtemp(prefix="zirbelot-window-bench-")
        self.trace_path = os.path.join(self.dir, "trace")
        self.x = display.Display(display_name)
        root = self.x.screen().root
        root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.x.sync()
        env = dict(os.environ, DISPLAY=display_name, ZIRBELOT_DISPLAY="window", SDL_AUDIODRIVER="dummy",
                   ZIRBELOT_SEED=str(seed), ZIRBELOT_TRACE=self.trace_path)
        start = now_ns()
        self.proc = subprocess.Popen([os.path.abspath(binary)], cwd=self.dir, env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = self.wait_map()
        self.map_ms = (now_ns() - start) / 1e6
        self.window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.x.sync()

    def wait_map(self):
        end = time.monotonic() + 10
        while time.monotonic() < end:
            while self.x.pending_events():
                e = self.x.next_event()
                if e.type == X.MapNotify:
                    return e.window
            select.select([self.x.fileno()], [], [], 0.05)
        raise RuntimeError("no window was mapped")

    def press(self, name):
        code = self.x.keysym_to_keycode(XK.string_to_keysym(name))
        xtest.fake_input(self.x, X.KeyPress, code)
        self.x.sync()
        sent = now_ns()
        xtest.fake_input(self.x, X.KeyRelease, code)
        self.x.sync()
        return sent

    def keys(self, *names, pause=0.15):
        for n in names:
            self.press(n)
            time.sleep(pause)

    def cpu(self):
        return task_cpu_seconds(self.proc.pid)

    def close(self):
        protocols, delete = self.x.intern_atom("WM_PROTOCOLS"), self.x.intern_atom("WM_DELETE_WINDOW")
        self.window.send_event(protocol.event.ClientMessage(window=self.window, client_type=protocols,
                                                            data=(32, [delete, X.CurrentTime, 0, 0, 0])))
        self.x.sync()
        try:
            self.proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.proc.terminate()
            self.proc.wait()
        events = read_trace(self.trace_path)
        shutil.rmtree(self.dir, ignore_errors=True)
        self.x.close()
        return events


def share(before, after, seconds):
    return 100 * (after - before) / seconds


def measured(cpu_of, seconds, wait):
    """CPU share of cpu_of() (a list of readers) over `seconds`, with wait(s) passing the time."""
    before = [c() for c in cpu_of]
    t = time.monotonic()
    wait(seconds)
    span = time.monotonic() - t
    return [share(b, c(), span) for b, c in zip(before, cpu_of)]


def window_run(binary, display_name, server, seed):
    g = WindowGame(binary, display_name, seed)
    xcpu = lambda: task_cpu_seconds(server.pid)
    time.sleep(2.5 + SETTLE)  # the delay measurement, then the settings screen
    out = {"map_ms": g.map_ms}
    out["idle_settings"], _ = measured([g.cpu, xcpu], IDLE_SPAN, time.sleep)
    for _ in range(3):
        g.keys("F5", "Return")
    time.sleep(1)
    g.press("1")
    time.sleep(3)  # the countdown
    out["round"], out["round_x"] = measured([g.cpu, xcpu], ROUND_SPAN, time.sleep)
    g.press("space")
    time.sleep(SETTLE)
    out["idle_pause"], _ = measured([g.cpu, xcpu], IDLE_SPAN, time.sleep)
    g.keys("x", "Escape", pause=0.5)
    g.press("x")
    time.sleep(SETTLE)
    out["idle_results"], _ = measured([g.cpu, xcpu], IDLE_SPAN, time.sleep)
    g.close()
    return out


def terminal_run(binary, seed):
    g = Game(binary, seed=seed)
    pump = lambda s: g.pump(s)
    to_settings(g)
    g.pump(SETTLE)
    out = {}
    (out["idle_settings"],) = measured([lambda: g.cpu_seconds()[0]], IDLE_SPAN, pump)
    setup_computers(g)
    g.pump(1)
    g.send("1")
    g.pump(3)
    (out["round"],) = measured([lambda: g.cpu_seconds()[0]], ROUND_SPAN, pump)
    g.send("space")
    g.pump(SETTLE)
    (out["idle_pause"],) = measured([lambda: g.cpu_seconds()[0]], IDLE_SPAN, pump)
    g.send("x")
    g.pump(0.5)
    g.send("esc")
    g.wait_for("F4 / Beliebige Taste...")
    g.send("x")
    g.pump(SETTLE)
    (out["idle_results"],) = measured([lambda: g.cpu_seconds()[0]], IDLE_SPAN, pump)
    g.proc.terminate()  # ends it in order; finish reads on meanwhile
    g.finish()
    return out


def latency_run(binary, display_name, seed):
    """Worm 1 alone, keys turning it at random moments of its ticks until its round ends."""
    g = WindowGame(binary, display_name, seed)
    time.sleep(2.5)
    g.keys("a", "Return", "F5", "F5", "Return", "F5", "F5", "Return")
    time.sleep(1)
    g.press("1")
    time.sleep(3)
    rng = random.Random(seed)
    sent = []
    for key in ["Up", "Right", "Down", "Right"] * 12:
        time.sleep(rng.uniform(1, 3) * LEVEL1_TICK_MS / 1000)
        sent.append(g.press(key))
    time.sleep(1)
    g.keys("Escape", "x", "space", "space", pause=0.5)
    events = g.close()
    return key_latencies(sent, events)


def key_latencies(sent, events):
    """Per key sent in a round tick: ms from its coming in to the end of the
    first present after the key look that took it, ms from sending to coming
    in, and the tick it was sent in."""
    ins = [e[1] for e in events if e[0] == "I"]
    looks = [e[1] for e in events if e[0] == "K" and e[2] == 1]
    presents = [e[2] for e in events if e[0] == "P" and e[3] > 0]
    ticks = [e for e in events if e[0] == "D" and e[1] == LEVEL1_TICK_MS]
    out = []
    for t0, t_next in zip(sent, sent[1:] + [2**63]):
        tick = next((d for d in ticks if d[2] <= t0 <= d[3]), None)
        if tick is None:
            continue  # not in a tick of the round (the worm had crashed)
        arrived = next((i for i in ins if t0 <= i < t_next), None)
        if arrived is None:
            out.append({"unseen": True})  # no key came in before the next was sent
            continue
        look = next((k for k in looks if k >= arrived), None)
        shown = next((p for p in presents if look is not None and p >= look), None)
        if shown is not None:
            out.append({"ms": (shown - arrived) / 1e6, "in_ms": (arrived - t0) / 1e6, "tick_ms": tick[1]})
    return out


def three(values):
    v = sorted(values)
    return {"min": v[0], "median": statistics.median(v), "max": v[-1]} if v else None


def progress(what, result):
    print(f"window bench: {what}: {result}", file=sys.stderr)
    return result


def main():
    binary = sys.argv[1]
    server, name = start_xvfb()
    try:
        windows = [progress("window", window_run(binary, name, server, s)) for s in SEEDS]
        terminals = [progress("terminal", terminal_run(binary, s)) for s in SEEDS]
        keys = [k for s in SEEDS for k in progress("keys", latency_run(binary, name, s))]
    finally:
        server.terminate()
        server.wait()
    figures = {}
    for field in ("round", "idle_settings", "idle_pause", "idle_results"):
        figures[field] = {"window": three([w[field] for w in windows]),
                          "terminal": three([t[field] for t in terminals])}
    figures["round_x"] = three([w["round_x"] for w in windows])
    figures["map_ms"] = three([w["map_ms"] for w in windows])
    seen = [k for k in keys if "unseen" not in k]
    figures["keys"] = {"count": len(keys), "unseen": len(keys) - len(seen), "ms": three([k["ms"] for k in seen]),
                       "in_ms": three([k["in_ms"] for k in seen]),
                       "misses": sum(1 for k in seen if k["ms"] > k["tick_ms"] + 1), "tick_ms": LEVEL1_TICK_MS}
    json.dump(figures, sys.stdout, indent=1)


def f(t, digits=2):
    return " / ".join(f"{t[k]:.{digits}f}" for k in ("min", "median", "max")) if t else "-"


def table(path):
    r = json.load(open(path))
    print("Window (960 x 720, Xvfb) beside the terminal (80 x 50 pty), min / median / max of seeds 1-3\n")
    print("| figure | window | terminal | goal |")
    print("|---|---|---|---|")
    print(f"| CPU, level-1 round at 50 rows, % of a core | {f(r['round']['window'])} "
          f"(X server: {f(r['round_x'])}) | {f(r['round']['terminal'])} | window < 2 |")
    for screen in ("settings", "pause", "results"):
        x = r[f"idle_{screen}"]
        print(f"| CPU, idle {screen} screen, % | {f(x['window'], 3)} | {f(x['terminal'], 3)} | < 0.1 |")
    k = r["keys"]
    print(f"| key-down to present, ms ({k['count']} keys in round ticks, tick {k['tick_ms']} ms) | {f(k['ms'])}; "
          f"misses {k['misses']}; sent to come in (Xvfb) {f(k['in_ms'])}, not come in {k['unseen']} | "
          f"(see the key latency above) | <= tick + 1 |")
    print(f"| window mapped after exec, ms | {f(r['map_ms'], 1)} | | <= 200 |")


if __name__ == "__main__":
    if sys.argv[1] == "--table":
        table(sys.argv[2])
    else:
        main()
