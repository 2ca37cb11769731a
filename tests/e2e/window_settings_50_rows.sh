# The window at 50 rows: the settings screen as the VGA showed it, pixel for
# pixel, with a name typed by real key events (umlauts through the text
# input); closing the window ends the game as Esc would: the data file saved,
# the farewell, exit code 0.
source "$(dirname "$0")/window_support.bash" "$1"

start_x 1280 1024
start_window
[ "$(xdotool getwindowname "$WINDOW")" = ZIRBELOT ] || fail "the window's title is not ZIRBELOT"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
[ "$WIDTH x $HEIGHT" = "960 x 720" ] || fail "the window opened at $WIDTH x $HEIGHT"
wait_settled
xdotool type --delay 80 "Jürgen"
press BackSpace
wait_settled
close_window
expect_ended 0
[ "$(stat -c %s "$WORK/ZIRBELOT.DAT")" = 1712 ] || fail "the data file was not saved"
grep -qF "Bis bald - auf eine neue heiße ZIRBELOT-Runde!" "$WORK/out" || fail "no farewell: $(cat "$WORK/out")"
expect_picture
grep -qF "Jürge" "$WORK/last.dump" || fail "the typed name is not on the screen"
echo ok
