# Settings in the environment are checked before the terminal is taken: a
# value that does not fit gives one line on stderr naming the variable and
# what it takes, and exit code 2; a record or trace naming the data file
# leaves it untouched. A file that fails later is reported once the terminal
# is the user's again.
source "$(dirname "$0")/support.bash" "$1"

# refused SETTING TEXT: the game, without a terminal to take, refuses SETTING
# with a line holding TEXT (without the check it would end with exit code 3).
refused() {
  local status=0
  (cd "$WORK" && env "$1" setsid -w "$GAME" </dev/null >"$WORK/out" 2>"$WORK/err") || status=$?
  [ "$status" = 2 ] || fail "exit status $status for $1"
  [ "$(wc -l <"$WORK/err")" = 1 ] || fail "not one line for $1: $(cat "$WORK/err")"
  grep -qF -- "${1%%=*}" "$WORK/err" || fail "the message does not name ${1%%=*}"
  grep -qF -- "$2" "$WORK/err" || fail "the message for $1 does not say: $2"
}

for seed in abc -1 99999999999 "1 2" 0x10; do
  refused "ZIRBELOT_SEED=$seed" "takes a whole number from 0 to 4294967295"
done
for display in Window x11 " window"; do
  refused "ZIRBELOT_DISPLAY=$display" "takes terminal or window"
done
for data in XDG yes "$WORK"; do
  refused "ZIRBELOT_DATA=$data" "takes xdg"
done
for pads in OFF 0 no " off"; do
  refused "ZIRBELOT_GAMEPADS=$pads" "takes off (no game pads) or on"
done
XDG_DATA_HOME=/dev/null refused "ZIRBELOT_DATA=xdg" "the directory /dev/null/zirbelot cannot be used"
HOME= XDG_DATA_HOME= refused "ZIRBELOT_DATA=xdg" "with HOME or XDG_DATA_HOME set"
refused "ZIRBELOT_RECORD=/dev/full" "takes a file that can be written (not a regular file)"
refused "ZIRBELOT_RECORD=$WORK/no/such/dir/game.rec" "takes a file that can be written"
refused "ZIRBELOT_TRACE=$WORK/no/such/dir/trace" "takes a file that can be written"
refused "ZIRBELOT_REPLAY=$WORK/no-such-record" "takes a game record that can be read"

# The record and the trace never name the data file, by any path: refused
# before anything is opened, the file as it was. Without a data file the name
# is refused too, and nothing is made.
printf 'honours of many games' >"$WORK/ZIRBELOT.DAT"
touch -d 2001-01-01 "$WORK/ZIRBELOT.DAT"
ln -s ZIRBELOT.DAT "$WORK/linked"
ln "$WORK/ZIRBELOT.DAT" "$WORK/hard"
mkdir "$WORK/sub"
before="$(stat -c '%i %s %Y' "$WORK/ZIRBELOT.DAT")"
for setting in ZIRBELOT_RECORD ZIRBELOT_TRACE; do
  for path in ZIRBELOT.DAT ./ZIRBELOT.DAT "$WORK/ZIRBELOT.DAT" sub/../ZIRBELOT.DAT linked hard; do
    refused "$setting=$path" "takes a file other than ZIRBELOT.DAT"
    [ "$(stat -c '%i %s %Y' "$WORK/ZIRBELOT.DAT")" = "$before" ] || fail "$setting=$path touched the data file"
  done
done
rm "$WORK/ZIRBELOT.DAT" "$WORK/hard"
refused "ZIRBELOT_RECORD=ZIRBELOT.DAT" "takes a file other than ZIRBELOT.DAT"
refused "ZIRBELOT_TRACE=linked" "takes a file other than ZIRBELOT.DAT"
[ ! -e "$WORK/ZIRBELOT.DAT" ] || fail "a data file was made"
rm "$WORK/linked"
# Kept in the data directory of a menu start, the data file is that one.
mkdir -p "$WORK/xdg/zirbelot"
printf 'honours of many games' >"$WORK/xdg/zirbelot/ZIRBELOT.DAT"
ZIRBELOT_DATA=xdg XDG_DATA_HOME="$WORK/xdg" refused "ZIRBELOT_RECORD=$WORK/xdg/zirbelot/ZIRBELOT.DAT" "takes a file other than $WORK/xdg/zirbelot/ZIRBELOT.DAT"
[ "$(cat "$WORK/xdg/zirbelot/ZIRBELOT.DAT")" = "honours of many games" ] || fail "the record emptied the data file of a menu start"

# A trace that cannot be written as the game goes (no file may grow past
# 4 KiB: a full disk for it) is said after the game. The waiting animation of
# the level selection fills it.
REAL="$GAME"
cat >"$WORK/limited" <<SCRIPT
#!/bin/bash
trap '' XFSZ
ulimit -f 4
exec "$REAL" "\$@"
SCRIPT
chmod 755 "$WORK/limited"
GAME="$WORK/limited"
GAME_ENV="ZIRBELOT_TRACE=$WORK/trace" GAME_REDIRECT="2>$WORK/err" start_game 80 50
wait_for "INFORMATIONEN:"
keys ANNA Enter
sleep 0.3
keys BERND Enter
sleep 0.3
keys F5
sleep 0.3
keys Enter
wait_for "?¿?¿"
trace_full() { [ "$(stat -c %s "$WORK/trace")" -ge 4096 ]; }
within 10 trace_full || fail "the trace did not reach the limit"
keys Escape
wait_for "INFORMATIONEN:"
keys Escape
expect_restored 2
[ "$(cat "$WORK/err")" = "zirbelot: ZIRBELOT_TRACE=$WORK/trace: takes a file that can be written (some of it could not be written)" ] ||
  fail "not the message for the trace: $(cat "$WORK/err")"
echo ok
