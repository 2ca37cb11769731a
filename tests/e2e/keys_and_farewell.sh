# Function and cursor keys reach the game, Esc answers at once, and the
# farewell appears on the user's own screen below their lines.
source "$(dirname "$0")/support.bash" "$1"

start_game 80 50
wait_for "INFORMATIONEN:"
keys F5
wait_for "COMPUTER"
expect_row 35 "►  COMPUTER   ◄"
keys Down
wait_for "Namen eingeb."
keys Up
wait_for "►  COMPUTER   ◄"
keys F2
wait_for "Sound: /"
keys Escape
wait_for "Bis bald - auf eine neue heiße ZIRBELOT-Runde!" 2
expect_restored 0
expect_row 2 "☺ ZIRBELOT ☺"
expect_row 3 ""
expect_row 4 "Bis bald - auf eine neue heiße ZIRBELOT-Runde!"
[ "$(stat -c %s "$WORK/ZIRBELOT.DAT")" = 1712 ] || fail "the data file is not one record"
echo ok
