# The last save shows the file-error box with the code of the real cause: the
# data file replaced by a directory while the game runs gives code 5 after Esc
# on the settings screen. Repaired and a key pressed, the save is made and the
# game ends normally; Esc in the box ends it with exit code 5.
source "$(dirname "$0")/support.bash" "$1"

for answer in repair Escape; do
  start_game 80 50
  wait_for "INFORMATIONEN:"
  rm "$WORK/ZIRBELOT.DAT"
  mkdir "$WORK/ZIRBELOT.DAT"
  keys Escape
  wait_for "DATEIFEHLER 5"
  if [ "$answer" = repair ]; then
    rmdir "$WORK/ZIRBELOT.DAT"
    keys x
    wait_for "Bis bald - auf eine neue heiße ZIRBELOT-Runde!"
    expect_restored 0
    [ "$(stat -c %s "$WORK/ZIRBELOT.DAT")" = 1712 ] || fail "the data file was not saved after the repair"
    rm "$WORK/ZIRBELOT.DAT"
  else
    keys Escape
    wait_for "Abnormaler Programmabbruch!"
    expect_restored 5
    [ -d "$WORK/ZIRBELOT.DAT" ] || fail "the directory was replaced"
    rmdir "$WORK/ZIRBELOT.DAT"
  fi
  end_game
done
echo ok
