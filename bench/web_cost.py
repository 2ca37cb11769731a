#!/usr/bin/python3
"""What the page costs the browser: the CPU of all of chromium's processes
(headless, software drawing) over a stretch of the game, beside a floor page
(bench/floor_page.html) that changes the same number of cells per second on
the same canvas at the same pace and does nothing else: what any page of the
game's kind costs in this browser. Each figure over several runs, min /
median / max, with the ratio to the floor; the goals: the level selection and
a level-1 round of three computer worms at most 1.2 x the floor page, and the
idle page, once a round has sounded, at most 0.5 % of a core. Each stretch
with the page as it starts and with its game pads turned off; the floor page
listens for pads where the game's page does, and beeps once before its idle
stretch: the browser polls the pads of a page that listens for them, and
does its own bookkeeping some seconds after a page sounded (a quarter of a
second of CPU once), whatever the page.

usage: bench/web_cost.py [SITE, default build-web] [RUNS, default 3]
(scripts/web --build builds the site.)"""
import os
import pathlib
import statistics
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import page_support as ps  # noqa: E402

FLOOR = pathlib.Path(__file__).resolve().parent / "floor_page.html"
SPAN, IDLE_SPAN, SETTLE, COUNTDOWN = 8.0, 30.0, 1.5, 3.0
TICK = os.sysconf("SC_CLK_TCK")
# Counts the presents that put pictures on the canvas (all puts of one task)
# and their cells, to set the floor page's pace to the game's.
WATCH = """
window.zirbelotPuts = {calls: 0, cells: 0};
let inPresent = false;
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (image, x, y, dx, dy, w, h) {
  const height = this.canvas.height === 350 ? 14 : 16;
  if (!inPresent) {
    inPresent = true;
    window.zirbelotPuts.calls += 1;
    Promise.resolve().then(() => { inPresent = false; });
  }
  window.zirbelotPuts.cells += arguments.length > 3 ? (w * h) / (9 * height) : (image.width * image.height) / (9 * height);
  return put.apply(this, arguments);
};
"""


def descendants(root):
    children = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            try:
                with open(f"/proc/{name}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                children.setdefault(int(fields[1]), []).append(int(name))
            except (FileNotFoundError, ProcessLookupError):
                pass
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        for child in children.get(pid, []):
            found.append(child)
            todo.append(child)
    return found


def cpu_ticks(pids):
    ticks = {}
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            ticks[pid] = int(fields[11]) + int(fields[12])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return ticks


class Measure:
    """CPU of chromium's processes (all of them, the driver's own left out) in
    % of a core, and the pictures put meanwhile."""

    def __init__(self, page):
        self.page = page
        self.root = page.driver.service.process.pid

    def over(self, seconds, watch=True):
        before = cpu_ticks(descendants(self.root))
        puts0 = self.page.driver.execute_script("return window.zirbelotPuts || null;") if watch else None
        start = time.monotonic()
        time.sleep(seconds)
        after = cpu_ticks(descendants(self.root))
        elapsed = time.monotonic() - start
        puts1 = self.page.driver.execute_script("return window.zirbelotPuts || null;") if watch else None
        used = sum(after[pid] - before.get(pid, 0) for pid in after)
        percent = 100.0 * used / TICK / elapsed
        if puts0 and puts1:
            return percent, (puts1["calls"] - puts0["calls"]) / elapsed, (puts1["cells"] - puts0["cells"]) / elapsed
        return percent, 0.0, 0.0


def open_page(profile):
    page = ps.Page(pathlib.Path(profile))
    page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
    return page


def game_run(address):
    """The level selection, a round and the idle results of one game, each as
    (cpu %, puts per second, cells per second); None where the game did not
    get there."""
    with tempfile.TemporaryDirectory() as profile, open_page(profile) as page:
        measure = Measure(page)
        page.open(address)
        page.wait_for("INFORMATIONEN:")
        for _ in range(3):
            page.keys(ps.Keys.F5)
            page.keys(ps.Keys.ENTER)
        page.wait_for("?¿?¿")
        time.sleep(SETTLE)
        selection = measure.over(SPAN)
        page.keys("1")
        page.wait_for("Auf die Pl")  # the countdown: about three seconds
        time.sleep(COUNTDOWN + SETTLE)
        round_ = measure.over(SPAN)
        if "F4 / Beliebige Taste..." in page.text():
            round_ = None  # ended within the span: not a whole stretch of a round
        page.keys(ps.Keys.ESCAPE)
        page.wait_for("F4 / Beliebige Taste...")
        page.keys("x")
        page.wait_for("E H R U N G E N")
        # Idle once the results' own sounds have ended and the audio slept.
        ps.poll(lambda: page.driver.execute_script("return window.zirbelot.audioState();") != "running",
                "the audio never went to sleep")
        time.sleep(SETTLE)
        idle = measure.over(IDLE_SPAN)
        sounded = page.driver.execute_script("return window.zirbelot.soundingSamples();") > 0
        return selection, round_, idle, sounded


def floor_run(address, cells, presents, pads, span=SPAN):
    """The floor page at the game's pace, listening for pads or not;
    presents 0: an idle page that sounded once."""
    with tempfile.TemporaryDirectory() as profile, open_page(profile) as page:
        measure = Measure(page)
        per_present = max(1, round(cells / presents)) if presents > 0 else 0
        query = f"?cells={per_present}&presents={round(presents) if presents > 0 else 0}"
        query += "&pads=1" if pads else ""
        query += "&sound=1" if presents == 0 else ""
        page.open(address + query)
        time.sleep(SETTLE + (2.5 if presents == 0 else 1.0))
        return measure.over(span)


def figures(values):
    return f"{min(values):6.2f} / {statistics.median(values):6.2f} / {max(values):6.2f}"


# The page as it starts, and with game pads turned off: a page that listens
# for pads makes chromium poll them, in its own process, as long as the page
# is seen.
VARIANTS = (("", "", True), ("?gamepads=off", ", pads off", False))


def variant_runs(address, runs, pads):
    """The stretches of `runs` games at the address, each beside the floor page
    of the same run: {stretch: [(game, floor)]}, games that missed a stretch,
    games that sounded nothing."""
    got = {"level selection": [], "level-1 round": [], "idle, after sound": []}
    missed, silent = 0, 0
    for _ in range(runs):
        selection, round_, quiet, sounded = game_run(address)
        for name, stretch in (("level selection", selection), ("level-1 round", round_)):
            if stretch is None:
                missed += 1
                continue
            got[name].append((stretch, floor_run(FLOOR.as_uri(), stretch[2], stretch[1], pads)))
        got["idle, after sound"].append((quiet, floor_run(FLOOR.as_uri(), 0, 0, pads, IDLE_SPAN)))
        silent += 0 if sounded else 1
    return got, missed, silent


def report(name, pairs):
    if not pairs:
        print(f"{name:<28} no run got there")
        return
    game = [g[0] for g, _ in pairs]
    floor = [f[0] for _, f in pairs]
    if name.startswith("idle"):
        above = [g - f for g, f in zip(game, floor)]
        print(f"{name:<28} {'':10} {'':8}  {figures(game)}  {figures(floor)}  "
              f"above the floor {figures(above)} (goal: game <= 0.5)")
        return
    ratios = [g / f if f > 0 else float("inf") for g, f in zip(game, floor)]
    puts = statistics.median(g[1] for g, _ in pairs)
    cells = statistics.median(g[2] for g, _ in pairs)
    print(f"{name:<28} {puts:10.1f} {cells:8.1f}  {figures(game)}  {figures(floor)}  {figures(ratios)}")


def main() -> int:
    site = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    results, missed, silent = [], 0, 0
    with ps.Server(str(site)) as server:
        for query, suffix, pads in VARIANTS:
            got, missed_here, silent_here = variant_runs(server.address + query, runs, pads)
            results.append((suffix, got))
            missed += missed_here
            silent += silent_here
    print(f"chromium, all processes, % of a core over {SPAN:.0f} s (idle: {IDLE_SPAN:.0f} s); {runs} runs: min / median / max")
    print(f"{'stretch':<28} {'presents/s':>10} {'cells/s':>8}  {'game page':>22}  {'floor page':>22}  {'ratio (goal <= 1.2)':>22}")
    for suffix, got in results:
        for name, pairs in got.items():
            report(name + suffix, pairs)
    print(f"stretches that missed (the round ended early): {missed}; games whose round sounded nothing: {silent}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
