# Ctrl-C typed during a round ends the game in order: the terminal comes back,
# the status is that of SIGINT, and the data file is saved whole.
source "$(dirname "$0")/support.bash" "$1"

start_game 80 50
wait_for "INFORMATIONEN:"
keys F5 Enter F5 F5 Enter F5 F5 Enter  # worm 1 by the computer, the others off
wait_for "?¿?¿"
text 1
wait_for "Level 1"
sleep 0.5
keys C-c
expect_restored 130
[ "$(stat -c %s "$WORK/ZIRBELOT.DAT")" = 1712 ] || fail "the data file is not one whole record"
echo ok
