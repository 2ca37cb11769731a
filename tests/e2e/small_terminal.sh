# A terminal smaller than 80 x 25, or none that can be used, gets a message
# and exit code 3; the terminal is left as it was.
source "$(dirname "$0")/support.bash" "$1"

start_game 60 20
wait_for "exit status 3"
screen | grep -qF "needs a terminal of at least 80 x 25" || fail "no message"
expect_restored 3

# No usable terminal at all: the same exit code, the reason on stderr.
status=0
(cd "$WORK" && TERM=no-such-terminal "$GAME" </dev/null >"$WORK/out" 2>"$WORK/err") || status=$?
[ "$status" = 3 ] || fail "exit status $status without a terminal"
grep -qF "TERM=no-such-terminal" "$WORK/err" || fail "no message without a terminal"
echo ok
