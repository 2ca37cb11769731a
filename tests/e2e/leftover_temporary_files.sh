# Temporary files that games killed inside their save left beside the data
# file go at the next save: those of the game's own user that no running game
# holds locked. One that a save in progress holds, another user's, and files
# of other names stay.
source "$(dirname "$0")/support.bash" "$1"

for name in Ab12Cd zz9YY8 Held01 Other1; do
  printf 'partial record' >"$WORK/ZIRBELOT.DAT.new-$name"
done
printf 'mine' >"$WORK/ZIRBELOT.DAT.newer"
other=""
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$WORK/ZIRBELOT.DAT.new-Other1"
  other="ZIRBELOT.DAT.new-Other1"
else
  rm "$WORK/ZIRBELOT.DAT.new-Other1"
fi

# A save in progress: a process that holds its temporary file locked.
python3 -c '
import fcntl, signal, sys
f = open(sys.argv[1], "r+")
fcntl.lockf(f, fcntl.LOCK_EX)
print("held", flush=True)
signal.pause()
' "$WORK/ZIRBELOT.DAT.new-Held01" >"$WORK/holder" &
holder=$!
trap 'kill $holder 2>/dev/null || true; cleanup' EXIT
within 10 grep -q held "$WORK/holder" || fail "the lock was not taken"

start_game 80 50
wait_for "INFORMATIONEN:"
keys Escape
expect_restored 0
expected="$(printf '%s\n' ZIRBELOT.DAT ZIRBELOT.DAT.new-Held01 $other ZIRBELOT.DAT.newer | sort)"
left="$(cd "$WORK" && ls ZIRBELOT.DAT* | sort)"
[ "$left" = "$expected" ] || fail "left beside the data file: $left"
echo ok
