#!/usr/bin/env python3
"""Reads the cells back out of a picture made by scripts/screen-to-svg and
compares them with the dump it was made from: every cell's background colour,
and for every non-blank cell its glyph, foreground colour and blink.
  svg_cells.py SVG DUMP     prints the cells that differ; exit code 1 if any"""
import sys
import xml.etree.ElementTree as ET

CELL_W, CELL_H = 9, 18
SVG = "{http://www.w3.org/2000/svg}"
# The part of its cell that each block glyph covers: left, top, right, bottom.
BLOCKS = {"█": (0, 0, 1, 1), "▀": (0, 0, 1, 0.5), "▄": (0, 0.5, 1, 1), "▌": (0, 0, 0.5, 1), "▐": (0.5, 0, 1, 1)}
# The 16 colours of the PC text screen.
PALETTE = ["#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
           "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"]


def expected(dump_text):
    lines = dump_text.split("\n")
    cells = {}
    for n in range(0, len(lines) - 1, 2):
        for x, glyph in enumerate(lines[n]):
            attr = int(lines[n + 1][2 * x:2 * x + 2], 16)
            shown = None if glyph == " " else (glyph, PALETTE[attr & 15], bool(attr & 0x80))
            cells[(n // 2, x)] = (PALETTE[(attr >> 4) & 7], shown)
    return cells


def drawn(svg_text):
    backgrounds, glyphs = {}, {}

    def put(table, key, value):
        table.setdefault(key, []).append(value)

    root = ET.fromstring(svg_text)
    for rect in root.iter(SVG + "rect"):
        x, y = float(rect.get("x")), float(rect.get("y"))
        row, col = int(y // CELL_H), int(x // CELL_W)
        if rect.get("data-glyph") is not None:
            blink = rect.find(SVG + "animate") is not None
            w, h = float(rect.get("width")), float(rect.get("height"))
            part = ((x - col * CELL_W) / CELL_W, (y - row * CELL_H) / CELL_H,
                    (x + w - col * CELL_W) / CELL_W, (y + h - row * CELL_H) / CELL_H)
            glyph = rect.get("data-glyph") if BLOCKS.get(rect.get("data-glyph")) == part else "a misshapen block"
            put(glyphs, (row, col), (glyph, rect.get("fill"), blink))
        else:
            for c in range(col, col + round(float(rect.get("width")) / CELL_W)):
                put(backgrounds, (row, c), rect.get("fill"))
    for group in root.iter(SVG + "g"):
        blink = group.find(SVG + "animate") is not None
        for text in group.findall(SVG + "text"):
            row, col = int(float(text.get("y")) // CELL_H), int(float(text.get("x")) // CELL_W)
            put(glyphs, (row, col), (text.text, group.get("fill"), blink))
    return backgrounds, glyphs


def main(svg_path, dump_path):
    with open(dump_path, encoding="utf-8") as f:
        want = expected(f.read())
    with open(svg_path, encoding="utf-8") as f:
        backgrounds, glyphs = drawn(f.read())
    faults = []
    for (row, col), (bg, shown) in sorted(want.items()):
        got_bg = backgrounds.get((row, col), [])
        got_glyph = glyphs.get((row, col), [])
        if got_bg != [bg]:
            faults.append("row %d column %d: background %s, want %s" % (row + 1, col + 1, got_bg, bg))
        if got_glyph != ([shown] if shown else []):
            faults.append("row %d column %d: glyph %s, want %s" % (row + 1, col + 1, got_glyph, shown))
    extra = (set(backgrounds) | set(glyphs)) - set(want)
    faults += ["row %d column %d: drawn outside the screen" % (r + 1, c + 1) for r, c in sorted(extra)]
    for fault in faults[:20]:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
