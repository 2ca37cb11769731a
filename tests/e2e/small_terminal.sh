# A terminal smaller than the game's screen at start shows the notice asking
# to enlarge it, in the game's language, and the game starts as soon as it fits; Esc and Ctrl-C in the
# notice end the program. A terminal that cannot show the game at all (no
# cursor addressing, unknown) gets a message and exit code 3. The terminal is
# left as it was every time.
source "$(dirname "$0")/support.bash" "$1"

# The size most terminal windows open at: the notice, then the game.
start_game 80 24
wait_for "ZIRBELOT braucht ein Terminal mit 80 x 25 Zeichen,"
shows "dieses hat 80 x 24." || fail "the notice does not say the size"
shows "Bitte vergrößern Sie es." || fail "no request to enlarge"
tm resize-window -t game -x 80 -y 25
wait_for "Version 1.00" 5
keys Escape
wait_for "INFORMATIONEN:"
keys Escape
expect_restored 0
end_game

# Esc and Ctrl-C in the notice end the program; in English the notice is too.
GAME_ENV="ZIRBELOT_LANG=en" start_game 60 20
wait_for "Please enlarge it."
shows "ZIRBELOT needs a terminal of 80 x 25," || fail "the English notice does not say the size"
shows "this one has 60 x 20." || fail "the English notice does not say the terminal's size"
keys Escape
expect_restored 0
end_game
start_game 60 20
wait_for "Bitte vergrößern Sie es."
keys C-c
expect_restored 130
end_game

# No cursor addressing, no way to clear the screen: refused before anything is drawn.
GAME_ENV="TERM=dumb" start_game 80 25
wait_for "exit status 3"
shows "cannot move the cursor or clear the screen" || fail "no message for a dumb terminal"
expect_restored 3
end_game
GAME_ENV="TERM=no-such-terminal" start_game 80 25
wait_for "exit status 3"
shows "TERM=no-such-terminal" || fail "no message for an unknown terminal"
expect_restored 3

# No terminal at all: the same exit code, the reason on stderr.
status=0
(cd "$WORK" && setsid -w "$GAME" </dev/null >"$WORK/out" 2>"$WORK/err") || status=$?
[ "$status" = 3 ] || fail "exit status $status without a terminal"
grep -qF "has none" "$WORK/err" || fail "no message without a terminal"
[ ! -s "$WORK/out" ] || fail "something went to stdout without a terminal"
echo ok
