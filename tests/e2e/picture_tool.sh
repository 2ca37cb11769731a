# zirbelot-picture, built beside the game: a dump of every mode gives a PNG of
# the mode's size, --mono and --blink change the picture, and what is not a
# dump or not a command line is refused with a message.
source "$(dirname "$0")/support.bash" "$1"
picture="$(dirname "$GAME")/zirbelot-picture"

# A dump of ROWS rows: every cell "A" with a blinking attribute.
dump() {
  python3 - "$1" "$2" <<'PY'
import sys
rows, path = int(sys.argv[1]), sys.argv[2]
with open(path, "w", encoding="utf-8") as f:
    f.write(("A" * 80 + "\n" + "9E" * 80 + "\n") * rows)
PY
}
size() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"; }

for mode in 25:720x400 43:720x350 50:720x400; do
  dump "${mode%%:*}" "$WORK/d.txt"
  "$picture" "$WORK/d.txt" "$WORK/d.png" || fail "a dump of ${mode%%:*} rows was refused"
  [ "$(size "$WORK/d.png")" = "${mode#*:}" ] || fail "${mode%%:*} rows gave $(size "$WORK/d.png")"
done

dump 25 "$WORK/d.txt"
"$picture" "$WORK/d.txt" "$WORK/colour.png"
"$picture" "$WORK/d.txt" "$WORK/mono.png" --mono
"$picture" "$WORK/d.txt" "$WORK/off.png" --blink off
! cmp -s "$WORK/colour.png" "$WORK/mono.png" || fail "--mono drew the colour picture"
! cmp -s "$WORK/colour.png" "$WORK/off.png" || fail "--blink off drew the blink's on phase"

# refused WHY EXIT ARGS...: the tool ends with EXIT and a message on stderr.
refused() {
  local why="$1" expected="$2" code=0
  shift 2
  "$picture" "$@" 2>"$WORK/err" || code=$?
  [ "$code" = "$expected" ] && [ -s "$WORK/err" ] || fail "$why: exit $code, $(cat "$WORK/err")"
}
printf 'A\n' >"$WORK/short.txt"
{ printf '%080d\n' 0; printf 'ZZ%.0s' {1..80}; echo; } >"$WORK/hex.txt"
{ printf 'A%.0s' {1..79}; printf '\xe2\x82\xac\n'; printf '07%.0s' {1..80}; echo; } >"$WORK/euro.txt"
refused "a row without its attributes" 1 "$WORK/short.txt" "$WORK/x.png"
refused "attributes that are not hex" 1 "$WORK/hex.txt" "$WORK/x.png"
refused "a glyph that CP437 lacks" 1 "$WORK/euro.txt" "$WORK/x.png"
refused "a missing dump" 1 "$WORK/none.txt" "$WORK/x.png"
refused "an unwritable picture" 1 "$WORK/d.txt" "$WORK/no/such/dir.png"
refused "no picture named" 2 "$WORK/d.txt"
refused "an unknown option" 2 "$WORK/d.txt" "$WORK/x.png" --colour
refused "--blink without on or off" 2 "$WORK/d.txt" "$WORK/x.png" --blink
echo "zirbelot-picture: every mode, its options and its refusals"
