# A round in the window pauses when the player looks away, as the pause key
# pauses it: when the window loses the keyboard's focus (here without a window
# manager), and when it is minimised (through one). The box stays when the
# player comes back, until a key; the record holds the pause as a key, so its
# replay ends as the game did.
source "$(dirname "$0")/window_support.bash" "$1"

# start_round: from the settings screen to the round of level 1, in its
# countdown or its first ticks (the worm heads for the wall: the round lasts
# a few seconds).
start_round() {
  start_window
  to_level_1
  sleep 1
}

# expect_paused HOW: the window rests on the pause box, and so does the game.
expect_paused() {
  wait_settled
  close_window
  expect_ended 0
  expect_picture
  grep -qF "SPIELPAUSE" "$WORK/last.dump" || fail "the round went on after $1"
  rm -f "$WORK/ZIRBELOT.DAT"
}

start_x 1280 1024
start_round
/usr/bin/python3 "$TOOLS" unfocus
expect_paused "the window lost the focus"

start_wm
start_round
xdotool windowminimize --sync "$WINDOW"
sleep 1
xdotool windowactivate --sync "$WINDOW"
expect_paused "the window was minimised"
echo ok
