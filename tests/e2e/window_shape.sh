# A window of another shape keeps the picture 4:3, centred, black around it,
# whether the window is wider or taller than 4:3; Alt+Enter puts it on the
# whole screen and back (through the window manager, as on a desktop).
source "$(dirname "$0")/window_support.bash" "$1"

start_x 1280 1024
start_wm
start_window
wait_settled
# width height, as the window is resized to them
for size in "1000 500" "500 700"; do
  read -r w h <<<"$size"
  xdotool windowsize --sync "$WINDOW" "$w" "$h"
  wait_settled
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
  [ "$WIDTH $HEIGHT" = "$w $h" ] || fail "the window is $WIDTH x $HEIGHT, not $w x $h"
  cp "$WORK/shot.xwd" "$WORK/shot-$w.xwd"
done
press alt+Return
within 10 full_screen || fail "Alt+Enter did not put the window on the whole screen"
wait_settled
cp "$WORK/shot.xwd" "$WORK/shot-full.xwd"
press alt+Return
within 10 not_full_screen || fail "Alt+Enter did not give the window back"
wait_settled
press Escape
expect_ended 0
for shot in 1000 500 full; do
  cp "$WORK/shot-$shot.xwd" "$WORK/shot.xwd"
  expect_picture
done
echo ok
