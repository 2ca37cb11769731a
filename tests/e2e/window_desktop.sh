# The window's manners on a desktop: the icon is the menu entry's (the same
# picture, drawn by the game), no mouse pointer shows over the picture, and
# the window opens as the last game left it: its size, and full screen, kept
# in $XDG_CONFIG_HOME/zirbelot/. A broken file there is passed over. Run
# without a window manager and with one.
source "$(dirname "$0")/window_support.bash" "$1"

ICON="$(dirname "$GAME")/dist/icons/hicolor/64x64/apps/zirbelot.png"
[ -s "$ICON" ] || fail "the build drew no icon at $ICON"
STATE="$XDG_CONFIG_HOME/zirbelot/window"

size_is() {
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
  [ "$WIDTH $HEIGHT" = "$*" ]
}
# end: the window closed, the game ended in order.
end() {
  close_window
  expect_ended 0
}

start_x 1280 1024
for manager in none openbox; do
  [ "$manager" = none ] || start_wm
  rm -rf "$XDG_CONFIG_HOME"
  start_window
  wait_settled
  /usr/bin/python3 "$TOOLS" icon "$WINDOW" "$ICON" >"$WORK/icon.log" || fail "($manager) $(cat "$WORK/icon.log")"
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
  xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  sleep 0.3
  /usr/bin/python3 "$TOOLS" pointer >"$WORK/pointer.log" || fail "($manager) over the picture $(cat "$WORK/pointer.log")"
  # The size the player gave it comes back at the next start.
  xdotool windowsize --sync "$WINDOW" 800 500
  wait_settled
  end
  start_window
  within 5 size_is 800 500 || fail "($manager) the window opened at $WIDTH x $HEIGHT, not 800 x 500 as it was left"
  # Full screen comes back too, and Alt+Enter then gives the kept size.
  press alt+Return
  within 10 full_screen || fail "($manager) Alt+Enter did not put the window on the whole screen"
  end
  grep -qx "full-screen yes" "$STATE" || fail "($manager) the state kept is: $(cat "$STATE")"
  start_window
  within 10 full_screen || fail "($manager) the window did not open on the whole screen, as it was left"
  wait_settled
  press alt+Return
  within 10 size_is 800 500 || fail "($manager) out of full screen the window is $WIDTH x $HEIGHT, not 800 x 500"
  end
  # A broken file: the window opens as on a first start.
  printf 'size 800x\nfull-screen yes\n' >"$STATE"
  start_window
  within 5 size_is 960 720 || fail "($manager) with a broken file the window opened at $WIDTH x $HEIGHT"
  end
done
echo ok
