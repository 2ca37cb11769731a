#!/usr/bin/python3
"""The browser version's size and start: the page's files raw and compressed
(gzip -9), and over several openings in headless chromium, each on a fresh
profile, the time from the start of the navigation to the page's load event
(the yardstick: what any page of this size costs here), to the first picture
on the canvas, and to the settings screen (the game's one-second speed
measurement included). Prints min / median / max of every figure and counts
the openings that missed the settings screen.

usage: bench/web_page.py [SITE, default build-web] [OPENINGS, default 7]
(scripts/web --build builds the site.)"""
import gzip
import pathlib
import statistics
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import page_support as ps  # noqa: E402

FILES = ["index.html", "zirbelot.js", "zirbelot.wasm"]
SETTINGS = "INFORMATION:"
# Installed before the page's own script: notes when the canvas first gets a
# picture and when the screen's text first shows the settings screen.
WATCH = """
window.zirbelotTimes = {};
const note = (name) => { if (!(name in window.zirbelotTimes)) window.zirbelotTimes[name] = performance.now(); };
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function () { note('picture'); return put.apply(this, arguments); };
new MutationObserver(() => {
  const text = document.getElementById('screen-text');
  if (text && text.textContent.includes('%s')) note('settings');
}).observe(document, {subtree: true, childList: true, characterData: true});
""" % SETTINGS


def sizes(site):
    print("file           raw bytes   gzip -9")
    raw_total = packed_total = 0
    for name in FILES:
        data = (site / name).read_bytes()
        packed = len(gzip.compress(data, 9))
        raw_total += len(data)
        packed_total += packed
        print(f"{name:<14} {len(data):>9}   {packed:>7}")
    print(f"{'together':<14} {raw_total:>9}   {packed_total:>7}")


def opening(address):
    """The three times of one opening in seconds, or None when it missed."""
    with tempfile.TemporaryDirectory() as profile, ps.Page(pathlib.Path(profile)) as page:
        page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
        page.open(address)
        end = time.monotonic() + ps.PATIENCE
        while time.monotonic() < end:
            times = page.driver.execute_script(
                "const n = performance.getEntriesByType('navigation')[0];"
                "return [n.loadEventEnd, window.zirbelotTimes.picture, window.zirbelotTimes.settings];")
            if all(times):
                return [t / 1000 for t in times]
            time.sleep(0.2)
    return None


def summary(values):
    return f"{min(values):.3f} / {statistics.median(values):.3f} / {max(values):.3f} s"


def main() -> int:
    site = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    openings = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    sizes(site)
    results, missed = [], 0
    with ps.Server(str(site)) as server:
        for _ in range(openings):
            times = opening(server.address + "?lang=en")
            if times is None:
                missed += 1
            else:
                results.append(times)
    print(f"\n{openings} openings, {missed} missed the settings screen; min / median / max:")
    if results:
        for index, name in enumerate(["load event (yardstick)", "first picture", "settings screen"]):
            print(f"{name:<24} {summary([r[index] for r in results])}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
