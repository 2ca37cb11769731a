# The window in the other text modes, each compared pixel for pixel with the
# picture of the game's screen: TEXT (25 rows of 9 x 16), MONO (the same in the
# monochrome look) and 43 (43 rows of 9 x 8: the VGA's 350-line mode, not the
# 50 rows of its 400-line mode with seven of them black), all scaled to the
# 4:3 window. Esc on the settings screen ends the game with exit code 0.
source "$(dirname "$0")/window_support.bash" "$1"

start_x 1280 1024
# parameter, rows of the screen, options of the picture
for mode in "TEXT 25" "MONO 25 --mono" "43 43" "/43 43"; do
  read -r parameter rows options <<<"$mode"
  start_window "$parameter"
  wait_settled    # the full title, on 25 rows until a key
  press space
  wait_settled
  press Escape
  expect_ended 0
  # shellcheck disable=SC2086
  expect_picture $options
  [ "$(($(wc -l <"$WORK/last.dump") / 2))" = "$rows" ] || fail "$parameter gave $(($(wc -l <"$WORK/last.dump") / 2)) rows, not $rows"
  rm -f "$WORK/ZIRBELOT.DAT"
done
echo ok
