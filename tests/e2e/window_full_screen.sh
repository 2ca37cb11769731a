# Alt+Enter on a bare X server, with no window manager to ask: the window
# itself covers the whole screen, with the picture scaled to it, and a second
# Alt+Enter gives it back its size and place. So too after a window manager
# was killed and left its name on the screen. (With a window manager, see
# window_shape.sh.)
source "$(dirname "$0")/window_support.bash" "$1"

# at X Y WIDTH HEIGHT: the window is there, of that size.
at() {
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
  [ "$X $Y $WIDTH $HEIGHT" = "$*" ]
}

start_x 1280 1024
for manager in none killed; do
  start_window
  if [ "$manager" = killed ]; then
    # The game's connection keeps the X server from resetting, which would
    # clear the name.
    start_wm
    kill -KILL "$WM_PID"
    wait "$WM_PID" 2>/dev/null || true
    WM_PID=
    /usr/bin/python3 "$TOOLS" managed || fail "the killed window manager left no name behind"
    xdotool windowfocus --sync "$WINDOW"
  fi
  wait_settled
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
  windowed="$X $Y $WIDTH $HEIGHT"
  press alt+Return
  within 10 at 0 0 1280 1024 || fail "Alt+Enter did not put the window on the whole screen: it is at $(xdotool getwindowgeometry "$WINDOW")"
  wait_settled
  cp "$WORK/shot.xwd" "$WORK/shot-full.xwd"
  press alt+Return
  # shellcheck disable=SC2086
  within 10 at $windowed || fail "the second Alt+Enter did not give the window back: it is at $(xdotool getwindowgeometry "$WINDOW")"
  wait_settled
  cp "$WORK/shot.xwd" "$WORK/shot-back.xwd"
  press alt+Return alt+Return
  wait_settled
  # shellcheck disable=SC2086
  at $windowed || fail "Alt+Enter twice did not end where it began"
  close_window
  expect_ended 0
  for shot in full back; do
    cp "$WORK/shot-$shot.xwd" "$WORK/shot.xwd"
    expect_picture
  done
done
echo ok
