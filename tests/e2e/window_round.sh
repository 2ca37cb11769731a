# A round in the window, played by real key events from the settings screen
# to its results: a human worm steered by the cursor keys beside a computer
# worm on level 1, Esc ending the round, a key for the results; the results
# screen in the window is the picture of the game's last screen.
source "$(dirname "$0")/window_support.bash" "$1"

start_x 1280 1024
start_window
to_level_1
sleep 3  # the countdown, then the worms move
press Up Left
sleep 0.5
press Escape
wait_settled
press x
wait_settled
close_window
expect_ended 0
expect_picture
grep -qF "Ann" "$WORK/last.dump" || fail "the results do not name the human worm"
grep -qF "COMPUTER" "$WORK/last.dump" || fail "the results do not name the computer worm"
echo ok
