#!/usr/bin/env python3
"""Checks the glyphs of zirbelot-picture's PNGs against Debian's console font
files, read here with no help from the build's font generator: every one of the
256 CP437 codes in 9x16 cells (25 rows) and in 9x8 cells (50 rows).
  picture_fonts.py ZIRBELOT_PICTURE FONT_DIR OWN_GLYPHS
Each code must show, in its eight dots, a glyph that the fonts give its
character; in 9x8 no two codes may share one (a font that lends the single
box line to the double one fails here); the project's own 8x8 glyphs must
stand exactly where no 8x8 font has the character; 00h, 20h and FFh are blank;
the ninth dot repeats the eighth in C0h-DFh and is background elsewhere."""
import gzip
import os
import struct
import subprocess
import sys
import tempfile
import zlib

# Code page 437 as the PC drew it: the control range as glyphs, 7Fh as a house.
CONTROL_GLYPHS = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
CP437 = CONTROL_GLYPHS + bytes(range(0x20, 0x7F)).decode("cp437") + "⌂" + bytes(range(0x80, 0xFF)).decode("cp437") + " "
BLANK = (0x00, 0x20, 0xFF)
FONT16 = ["default8x16.psf.gz"]
FONT8 = ["Uni2-VGA8.psf.gz", "FullGreek-VGA8.psf.gz"]
# Debian's 8x8 VGA fonts draw the Greek letters of E0h-EEh but ß and µ with
# wrong glyphs, six of them with another code's (α as ß, Γ as ├, π as ≡, Θ as
# ╚, Ω as ┘, φ as ÷). The picture shows them as shipped; the game uses none.
MISDRAWN_8X8 = (0xE0, 0xE2, 0xE3, 0xE9, 0xEA, 0xED)
FORE, BACK = (0xFF, 0xFF, 0x55), (0x00, 0x00, 0xAA)  # attribute 1Eh: yellow on blue
COLUMNS, CELL_W = 80, 9


def psf_glyphs(path):
    """Character -> the glyphs (bytes per scan line) that the font's table gives it."""
    data = gzip.open(path).read()
    assert data[:2] == b"\x36\x04", f"{path}: not PSF1"
    count, height = (512 if data[2] & 1 else 256), data[3]
    table = data[4 + count * height:]
    glyphs, glyph, in_sequence = {}, 0, False
    for (value,) in struct.iter_unpack("<H", table[:len(table) // 2 * 2]):
        if value == 0xFFFF:
            glyph, in_sequence = glyph + 1, False
        elif value == 0xFFFE:
            in_sequence = True
        elif not in_sequence and glyph < count:
            glyphs.setdefault(chr(value), []).append(data[4 + glyph * height:4 + (glyph + 1) * height])
    return height, glyphs


def own_glyphs(path):
    lines = [l.strip() for l in open(path, encoding="utf-8") if l.strip() and not l.startswith("# ")]
    return {int(lines[i].split()[0], 16): bytes(int(r.replace("#", "1").replace(".", "0"), 2)
                                                for r in lines[i + 1:i + 9]) for i in range(0, len(lines), 9)}


def read_png(path):
    """Width, height and rows of (r, g, b) pixels of an 8-bit RGB PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour, body[12]) == (8, 2, 0), "not 8-bit RGB, not interlaced"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prior = zlib.decompress(idat), width * 3, [], bytearray(width * 3)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a, b = line[i - 3] if i >= 3 else 0, prior[i]
            c = prior[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * 3:x * 3 + 3]) for x in range(width)])
        prior = line
    return width, height, rows


def picture_of_all_codes(tool, rows, work):
    """The PNG of a dump with code n at row n // 64 + 1, column n % 64 + 1, in 1Eh."""
    lines = []
    for y in range(rows):
        codes = [y * 64 + x if y < 4 and x < 64 else 0x20 for x in range(COLUMNS)]
        lines += ["".join(CP437[c] for c in codes), "1E" * COLUMNS]
    dump, png = os.path.join(work, f"all{rows}.txt"), os.path.join(work, f"all{rows}.png")
    with open(dump, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    subprocess.run([tool, dump, png], check=True)
    return read_png(png)


def cell_dots(pixels, code, height, faults):
    """The cell's nine dots per scan line as strings of 0 and 1."""
    top, left = code // 64 * height, code % 64 * CELL_W
    lines = []
    for y in range(top, top + height):
        line = ""
        for x in range(left, left + CELL_W):
            pixel = pixels[y][x]
            if pixel not in (FORE, BACK):
                faults.append(f"{code:02X}h: a pixel of neither colour, {pixel}")
            line += "1" if pixel == FORE else "0"
        lines.append(line)
    return lines


def check_size(tool, fonts, own, height, rows, font_dir, work):
    found = [psf_glyphs(os.path.join(font_dir, name)) for name in fonts]
    assert all(h == height for h, _ in found), f"the fonts are not {height} lines high"
    width, image_height, pixels = picture_of_all_codes(tool, rows, work)
    assert (width, image_height) == (720, 400), f"a {width}x{image_height} picture"
    faults, shown = [], {}
    for code in range(256):
        dots = cell_dots(pixels, code, height, faults)
        glyph = bytes(int(line[:8], 2) for line in dots)
        ninth = [line[8] for line in dots]
        expected_ninth = [line[7] for line in dots] if 0xC0 <= code <= 0xDF else ["0"] * height
        if ninth != expected_ninth:
            faults.append(f"{code:02X}h: the ninth dot column is {''.join(ninth)}")
        candidates = [g for _, glyphs in found for g in glyphs.get(CP437[code], [])]
        if code in BLANK:
            if any(glyph):
                faults.append(f"{code:02X}h: not blank")
            continue
        if code in own:
            if candidates:
                faults.append(f"{code:02X}h ({CP437[code]}): an own glyph where a font has one")
            elif glyph != own[code]:
                faults.append(f"{code:02X}h ({CP437[code]}): not the own glyph")
        elif glyph not in candidates:
            faults.append(f"{code:02X}h ({CP437[code]}): " + ("no font has it and no own glyph stands in"
                                                              if not candidates else "not the font's glyph"))
        if height == 8 and code in MISDRAWN_8X8:
            continue
        if glyph in shown:
            faults.append(f"{code:02X}h ({CP437[code]}): the glyph of {shown[glyph]:02X}h")
        shown.setdefault(glyph, code)
    return faults


def main():
    tool, font_dir, own_path = sys.argv[1:4]
    own = own_glyphs(own_path)
    with tempfile.TemporaryDirectory() as work:
        faults = check_size(tool, FONT16, {}, 16, 25, font_dir, work)
        faults += check_size(tool, FONT8, own, 8, 50, font_dir, work)
    for fault in faults:
        print(fault)
    print(f"glyphs: {'faults' if faults else 'all 256 codes in 9x16 and 9x8 as the font files have them'}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
