# A record whose first run of "no key" answers counts 2^62 is refused at the
# byte of that count, at once, instead of keeping a headless replay busy for
# ever; so is a run that goes on past what the game waited.
source "$(dirname "$0")/support.bash" "$1"

record="$(dirname "$(realpath "$0")")/../replays/computer_alone_level5_50rows.rec"

# craft COUNT: the record with its first "no key" count set to COUNT, into
# $WORK/crafted.rec; prints the position of that count.
craft() {
  python3 - "$record" "$WORK/crafted.rec" "$1" <<'PY'
import sys

data = bytearray(open(sys.argv[1], "rb").read())
pos = 8  # "ZIRBREC" and the version


def varint():
    """Reads a base-128 varint; returns where it starts and its value."""
    global pos
    start = pos
    while data[pos] & 0x80:
        pos += 1
    pos += 1
    return start, sum((b & 0x7F) << (7 * i) for i, b in enumerate(data[start:pos]))


def block():
    global pos
    _, n = varint()
    pos += n


pos += 1  # the parameters' tag
for _ in range(varint()[1]):
    block()
while data[pos] == 2:  # a file: name, presence, bytes
    pos += 1
    block()
    pos += 1
    block()
payload = {3: 4, 4: 3, 6: 0, 7: 1, 8: 4, 9: 1}  # the fixed sizes of the other events
while data[pos] != 5:  # up to the first run of "no key" answers
    pos += 1 + payload[data[pos]]
pos += 1
start, _ = varint()
count, encoded = int(sys.argv[3]), bytearray()
while count >= 0x80:
    encoded.append(count & 0x7F | 0x80)
    count >>= 7
encoded.append(count)
data[start:pos] = encoded
open(sys.argv[2], "wb").write(data)
print(start)
PY
}

for count in $((1 << 62)) $((1 << 20)); do
  at="$(craft "$count")"
  status=0
  ZIRBELOT_REPLAY="$WORK/crafted.rec" ZIRBELOT_REPLAY_HEADLESS=1 timeout 60 "$GAME" 2>"$WORK/err" || status=$?
  [ "$status" != 124 ] || fail "the replay of $count answers without a key was still running after a minute"
  [ "$status" != 0 ] || fail "the replay of $count answers without a key ended as if all was well"
  grep -q "no key.* at byte $at," "$WORK/err" || fail "the refusal of $count answers does not name byte $at: $(cat "$WORK/err")"
done
echo ok
