#!/usr/bin/env python3
"""The font generator stops the build, with a message, on fonts or own glyphs
that would give a wrong picture, and writes the table when all is well.
  picture_font_generator.py SOURCE_DIR FONT_DIR"""
import os
import subprocess
import sys
import tempfile

SEVEN = {"10": "►", "11": "◄", "9E": "₧", "A9": "⌐", "EC": "∞", "EF": "∩", "F0": "≡"}
BLOCK = "\n".join(["#......."] * 8)


def own_file(work, codes, block=BLOCK):
    path = os.path.join(work, "own.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write("# own glyphs\n\n" + "\n\n".join(f"{code} {SEVEN.get(code, '?')}\n{block}" for code in codes) + "\n")
    return path


def main():
    source, fonts = sys.argv[1:3]
    font = lambda name: os.path.join(fonts, name)
    uni2, greek, big = font("Uni2-VGA8.psf.gz"), font("FullGreek-VGA8.psf.gz"), font("default8x16.psf.gz")
    cases = [
        # what, 8x8 fonts, own glyph codes, own glyph block, the message expected ("" = success)
        ("both fonts and the seven", [uni2, greek], list(SEVEN), BLOCK, ""),
        ("an own glyph missing", [uni2, greek], list(SEVEN)[1:], BLOCK, "no 8-line glyph for 10h (►)"),
        ("an own glyph for a code the fonts have", [uni2, greek], list(SEVEN) + ["41"], BLOCK,
         "an own glyph for 41h (A), which the fonts have"),
        ("stand-ins only", [uni2], list(SEVEN), BLOCK, "no 8-line glyph for 1Eh (▲), 1Fh (▼), B5h (╡)"),
        ("a block too short", [uni2, greek], list(SEVEN), "\n".join(["#......."] * 7), "is not 8 lines of 8 dots"),
        ("a 16-line font as the 8-line one", [big], list(SEVEN), BLOCK, "16 scan lines, not 8"),
        ("a missing font", [font("none.psf.gz")], list(SEVEN), BLOCK, "none.psf.gz"),
    ]
    faults = 0
    with tempfile.TemporaryDirectory() as work:
        for what, font8, codes, block, message in cases:
            out = os.path.join(work, "fonts.cpp")
            if os.path.exists(out):
                os.remove(out)
            run = subprocess.run([sys.executable, os.path.join(source, "src/platform/picture/generate_vga_fonts.py"),
                                  "--cp437", os.path.join(source, "src/platform/cp437.h"), "--out", out,
                                  "--font16", big, "--font8", *font8, "--own8", own_file(work, codes, block)],
                                 capture_output=True, text=True)
            ok = (run.returncode == 0 and os.path.exists(out)) if not message else \
                (run.returncode != 0 and message in run.stderr and not os.path.exists(out))
            if not ok:
                faults += 1
                print(f"{what}: exit {run.returncode}, {run.stderr.strip()!r}")
    print("font generator: " + ("faults" if faults else "refuses what would draw wrong glyphs"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
