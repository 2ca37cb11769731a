# ZIRBELOT_LANG=en: a round in English from the settings to the results and
# the farewell; a language the game does not have is refused before the
# terminal is taken.
source "$(dirname "$0")/support.bash" "$1"

set +e
refusal="$(cd "$WORK" && ZIRBELOT_LANG=fr "$GAME" 2>&1 >/dev/null)"
status=$?
set -e
[ "$status" = 2 ] || fail "ZIRBELOT_LANG=fr ended with $status, not 2"
[ "$refusal" = 'zirbelot: ZIRBELOT_LANG=fr: takes de or en' ] || fail "the refusal says: $refusal"

export ZIRBELOT_LANG=en
start_game 80 50
wait_for "INFORMATION:"
expect_row 45 "SpcPause (game)"
text "Ann"
keys F5
wait_for "►  COMPUTER   ◄"
keys Enter F5 F5
wait_for "►   NOBODY    ◄"
keys Enter F5 F5 Enter
wait_for "Let it be"
keys 1
wait_for "Level 1"
keys Escape
wait_for "F4 / Any key..."
keys x
wait_for "H O N O U R S ,  P L A C E S"
shows "ALL-TIME SINGLE HONOUR ROLL NO.1:" || fail "no single honour list heading"
shows "THE WORMS OF THE DAY:" || fail "no worms of the day"
keys Space
wait_for "breaking."
keys Up
wait_for "INFORMATION:"
keys Escape
wait_for "See you soon - for another hot round of ZIRBELOT!" 2
expect_restored 0
echo ok
