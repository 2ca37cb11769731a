# A round in a real terminal: two human worms and a computer worm on level 1.
# The space bar pauses, the key that closes the box steers nothing, F3 hides
# the game until F3 comes again, F2 switches the sound mark and Esc ends the
# round with the end-of-round prompt.
source "$(dirname "$0")/support.bash" "$1"

start_game 80 50
wait_for "INFORMATIONEN:" 20
keys ANNA Enter
sleep 0.3
keys BERND Enter
sleep 0.3
keys F5 # worm 3 becomes the computer
sleep 0.3
keys Enter
wait_for "?¿?¿"
keys 1

# Keys pressed during the countdown wait for the first tick.
wait_for "Auf die Plätze..."
keys Space
wait_for "☺ SPIELPAUSE ☺"
shows "ANNA:" || fail "no label of worm 1"
shows "COMPUTER:" || fail "no label of the computer worm"
shows "Level 1" || fail "no level on the bottom line"
shows "Sound: ♫" || fail "no sound mark"
sleep 0.5
shows "☺ SPIELPAUSE ☺" || fail "the pause box did not wait"

# 'x' closes the box; F3 right behind it hides the game.
keys x F3
wait_gone "ANNA:"
! shows "SPIELPAUSE" || fail "the hidden screen still shows the box"
keys y
sleep 0.5
! shows "ANNA:" || fail "a key other than F3 ended the hiding"
keys F3
wait_for "ERWISCHT!!"
shows "ICH HOFFE, SIE WURDEN NICHT" || fail "wrong box after the hiding key"
shows "ANNA:" || fail "the field was not drawn again"

# The box closes with 'x', F2 switches the sound off, Esc ends the round.
keys x F2 Escape
wait_for "F4 / Beliebige Taste..."
shows "Sound: /" || fail "F2 did not switch the sound mark"
echo "round commands: ok"
