"""icons.py HICOLOR_DIR: the installed icons are the worm's head of the
picture code in every size: each PNG square of its size in the VGA's black and
yellow only, the glyph scaled by a whole factor and centred, the same glyph in
every size and in the SVG."""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from window_tools import read_png  # noqa: E402

BLACK, YELLOW = (0, 0, 0), (255, 255, 85)
SIZES = [16, 22, 24, 32, 48, 64, 128, 256]


def fail(what):
    sys.exit("FAIL: " + what)


def ink_box(rows):
    points = [(x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if c != BLACK]
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def glyph_of(rows, scale):
    """The ink cut to its box and shrunk by the scale, as a tuple of strings."""
    left, top, right, bottom = ink_box(rows)
    if (right - left) % scale or (bottom - top) % scale:
        fail(f"ink of {right - left}x{bottom - top} is not a whole multiple of {scale}")
    return tuple("".join("#" if rows[y][x] == YELLOW else "." for x in range(left, right, scale))
                 for y in range(top, bottom, scale))


def svg_glyph(path):
    text = open(path).read()
    size = int(re.search(r'viewBox="0 0 (\d+) \1"', text).group(1))
    rows = [[BLACK] * size for _ in range(size)]
    for x, y, w, h, fill in re.findall(
            r'<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="#([0-9a-f]{6})"/>', text):
        if fill != "ffff55":
            fail(f"the SVG has the colour #{fill}")
        for yy in range(int(y), int(y) + int(h)):
            for xx in range(int(x), int(x) + int(w)):
                rows[yy][xx] = YELLOW
    return glyph_of(rows, 1)


def main(hicolor):
    svg = svg_glyph(os.path.join(hicolor, "scalable", "apps", "zirbelot.svg"))
    for size in SIZES:
        path = os.path.join(hicolor, f"{size}x{size}", "apps", "zirbelot.png")
        rows = read_png(path)
        if len(rows) != size or any(len(r) != size for r in rows):
            fail(f"{path} is not {size}x{size}")
        colours = {c for r in rows for c in r}
        if colours != {BLACK, YELLOW}:
            fail(f"{path} has the colours {sorted(colours)}")
        left, top, right, bottom = ink_box(rows)
        scale = (right - left) // len(svg[0])
        if glyph_of(rows, scale) != svg:
            fail(f"{path} shows another glyph than the SVG")
        if abs(left - (size - right)) > scale or abs(top - (size - bottom)) > scale:
            fail(f"{path}: the head is not centred ({left}, {top}, {right}, {bottom})")
    print("ok")


main(sys.argv[1])
