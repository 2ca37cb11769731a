# The picture script renders every cell of known screen dumps: the last
# screens of the recorded games and a small screen with the hard cases
# (signs that XML escapes, block glyphs, blinking, every colour).
source "$(dirname "$0")/support.bash" "$1"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$(dirname "$here")")"

check() {
  "$root/scripts/screen-to-svg" "$1" "$WORK/picture.svg"
  python3 "$here/svg_cells.py" "$WORK/picture.svg" "$1" || fail "$1"
}

for dump in "$root"/tests/replays/*.screen; do check "$dump"; done

# Two rows: signs that XML escapes, blocks, glyphs, letters and blanks, in
# attributes 00h to 4Fh on the first row and B0h to FFh (blinking) on the second.
python3 - "$WORK/hard.txt" <<'PY'
import sys
row1 = ('&<>"' + "█▀▄▌▐☻☺♥☼⌂▲▼◄►" + "Aä ß").ljust(80, "x")
row2 = "".join(chr(0x2500 + i % 3) if i % 2 else "█" for i in range(80))
attrs1 = "".join("%02X" % i for i in range(80))
attrs2 = "".join("%02X" % (i + 128 + 48) for i in range(80))
with open(sys.argv[1], "w", encoding="utf-8") as f:
    f.write(row1 + "\n" + attrs1 + "\n" + row2 + "\n" + attrs2 + "\n")
PY
check "$WORK/hard.txt"

# A dump that is not one is refused.
echo "not a dump" >"$WORK/bad.txt"
if "$root/scripts/screen-to-svg" "$WORK/bad.txt" "$WORK/bad.svg" 2>/dev/null; then
  fail "a broken dump was rendered"
fi
echo "pictures: every cell as dumped"
