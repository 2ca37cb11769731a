# Glyphs typed in the window whose code is a control key's press no key: ←
# (AltGr+Z on a German keyboard, 1Bh) does not end the game, ♪ (0Dh) does not
# confirm, ◘ (08h) does not erase, ♥ (03h) and ⌂ (7Fh) do nothing; the letters
# around them are typed, and § (15h) is a character of the name.
source "$(dirname "$0")/window_support.bash" "$1"

start_x 1280 1024
start_window
wait_settled
xdotool type --delay 80 "Jo←♪◘♥⌂§"
sleep 1
finished "$(cat "$WORK/game.pid")" && fail "a typed glyph ended the game"
wait_settled
close_window
expect_ended 0
expect_picture
grep -q "Jo§" "$WORK/last.dump" || fail "the first worm's name is not Jo§: $(grep -m1 "Jo" "$WORK/last.dump")"
echo ok
