#!/usr/bin/env python3
"""Writes the VGA's two fonts as a C++ table of the 256 CP437 codes, from
Debian's console fonts (PSF with a Unicode table), at build time.

  generate_vga_fonts.py --cp437 CP437_H --out OUT.cpp
      --font16 FONT.psf.gz --font8 FONT.psf.gz [FONT.psf.gz...] --own8 OWN.txt

Each code takes the glyph of its character in the project's CP437 table
(cp437::kGlyphs) from the first of its size's fonts that has one of its own.
A glyph that a font's Unicode table lends to a second CP437 character (the
single-line box piece that also stands for the double one) belongs only to
the character it lists first. Codes 00h, 20h and FFh are blank. A code that
no font has takes its own glyph from OWN.txt; an own glyph for a code that a
font has, or a code that nobody has, stops the build."""
import argparse
import gzip
import re
import sys

PSF1_MAGIC = b"\x36\x04"
PSF1_512_GLYPHS, PSF1_HAS_TABLE = 0x01, 0x02
TABLE_END, SEQUENCE_START = 0xFFFF, 0xFFFE
BLANK_CODES = (0x00, 0x20, 0xFF)


class FontError(Exception):
    pass


def read_cp437(path):
    """The 256 characters of the kGlyphs literal in the project's CP437 header."""
    text = open(path, encoding="utf-8").read()
    match = re.search(r"kGlyphs\[257\]\s*=\s*((?:\s*U\"(?:[^\"\\]|\\.)*\")+)\s*;", text)
    if not match:
        raise FontError(f"{path}: no kGlyphs table")
    pieces = re.findall(r"U\"((?:[^\"\\]|\\.)*)\"", match.group(1))
    chars = re.sub(r"\\(.)", r"\1", "".join(pieces))
    if len(chars) != 256:
        raise FontError(f"{path}: kGlyphs holds {len(chars)} characters, not 256")
    return chars


def read_psf(path):
    """The glyphs of a PSF1 font and, per glyph, the characters its table names."""
    data = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
    if data[:2] != PSF1_MAGIC:
        raise FontError(f"{path}: not a PSF1 font")
    mode, height = data[2], data[3]
    if not mode & PSF1_HAS_TABLE:
        raise FontError(f"{path}: the font has no Unicode table")
    count = 512 if mode & PSF1_512_GLYPHS else 256
    glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
    table = data[4 + count * height:]
    names, current, in_sequence = [], [], False
    for i in range(0, len(table) - 1, 2):
        value = table[i] | table[i + 1] << 8
        if value == TABLE_END:
            names.append(current)
            current, in_sequence = [], False
        elif value == SEQUENCE_START:
            in_sequence = True
        elif not in_sequence:  # a combining sequence never names a CP437 character
            current.append(chr(value))
    if len(names) != count:
        raise FontError(f"{path}: the Unicode table covers {len(names)} of {count} glyphs")
    return height, glyphs, names


def own_glyphs_of_font(path, cp437):
    """Code -> glyph for every CP437 code whose glyph this font has as its own."""
    height, glyphs, names = read_psf(path)
    codes = {char: code for code, char in enumerate(cp437) if code not in BLANK_CODES}
    found = {}
    for glyph, chars in zip(glyphs, names):
        first = next((codes[c] for c in chars if c in codes), None)
        if first is not None:
            found.setdefault(first, glyph)
    return height, found


def read_own_glyphs(path, height):
    """Code -> glyph of the blocks in an own-glyph file."""
    lines = [line.rstrip("\n") for line in open(path, encoding="utf-8")]
    lines = [line for line in lines if line and not line.startswith("# ")]  # comments
    own = {}
    for start in range(0, len(lines), height + 1):
        head, rows = lines[start].split()[0], lines[start + 1:start + 1 + height]
        if len(rows) != height or any(len(row) != 8 or set(row) - {"#", "."} for row in rows):
            raise FontError(f"{path}: the glyph {head} is not {height} lines of 8 dots")
        own[int(head, 16)] = bytes(int(row.replace("#", "1").replace(".", "0"), 2) for row in rows)
    return own


def build_table(height, fonts, own, cp437):
    table = {code: None for code in range(256)}
    for path in fonts:
        font_height, found = own_glyphs_of_font(path, cp437)
        if font_height != height:
            raise FontError(f"{path}: {font_height} scan lines, not {height}")
        for code, glyph in found.items():
            if table[code] is None:
                table[code] = glyph
    for code, glyph in own.items():
        if table[code] is not None:
            raise FontError(f"an own glyph for {code:02X}h ({cp437[code]}), which the fonts have")
        table[code] = glyph
    for code in BLANK_CODES:
        table[code] = bytes(height)
    lacking = [f"{code:02X}h ({cp437[code]})" for code in range(256) if table[code] is None]
    if lacking:
        raise FontError(f"no {height}-line glyph for {', '.join(lacking)}")
    return [table[code] for code in range(256)]


def cpp_table(name, height, glyphs, cp437):
    lines = [f"const std::array<std::array<uint8_t, {height}>, 256> {name} = {{{{"]
    for code, glyph in enumerate(glyphs):
        dots = ", ".join(f"0x{b:02X}" for b in glyph)
        shown = "" if code in BLANK_CODES else "backslash" if cp437[code] == "\\" else cp437[code]
        lines.append(f"    {{{{{dots}}}}},  // {code:02X}h {shown}".rstrip())
    lines.append("}};")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cp437", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--font16", required=True)
    parser.add_argument("--font8", required=True, nargs="+")
    parser.add_argument("--own8", required=True)
    args = parser.parse_args()
    try:
        cp437 = read_cp437(args.cp437)
        glyphs16 = build_table(16, [args.font16], {}, cp437)
        glyphs8 = build_table(8, args.font8, read_own_glyphs(args.own8, 8), cp437)
    except (OSError, FontError) as error:
        print(f"generate_vga_fonts: {error}", file=sys.stderr)
        return 1
    source = "\n".join([
        "// Generated at build time by src/platform/picture/generate_vga_fonts.py; do not edit.",
        '#include "platform/picture/vga_fonts.h"',
        "",
        "namespace pc::picture {",
        "",
        cpp_table("kFont8x16", 16, glyphs16, cp437),
        "",
        cpp_table("kFont8x8", 8, glyphs8, cp437),
        "",
        "}  // namespace pc::picture",
        "",
    ])
    with open(args.out, "w", encoding="utf-8") as out:
        out.write(source)
    return 0


if __name__ == "__main__":
    sys.exit(main())
