# The window in the other text modes, each compared pixel for pixel with the
# picture of the game's screen: TEXT (25 rows of 9 x 16), MONO (the same in the
# monochrome look) and 43 (43 rows of 9 x 8 on 350 lines), all scaled to the
# 4:3 window. Esc on the settings screen ends the game with exit code 0.
source "$(dirname "$0")/window_support.bash" "$1"

start_x 1280 1024
# parameter, options of the picture
for mode in "TEXT" "MONO --mono" "43"; do
  read -r parameter options <<<"$mode"
  start_window "$parameter"
  wait_settled    # the full title, on 25 rows until a key
  press space
  wait_settled
  press Escape
  expect_ended 0
  # shellcheck disable=SC2086
  expect_picture $options
  rm -f "$WORK/ZIRBELOT.DAT"
done
echo ok
