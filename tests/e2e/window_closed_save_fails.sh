# The window closed while the data file cannot be saved: the file-error box
# asks, the window closed again ends the game as Esc there does (exit code
# 5), and stderr names the data file and why, in the game's language.
source "$(dirname "$0")/window_support.bash" "$1"

start_x 1280 1024
while read -r lang why; do
  GAME_ENV="ZIRBELOT_LANG=$lang" start_window
  wait_settled
  rm "$WORK/ZIRBELOT.DAT"
  mkdir "$WORK/ZIRBELOT.DAT"
  close_window
  wait_settled  # the box
  close_window
  expect_ended 5
  grep -qxF "zirbelot: $why" "$WORK/err" || fail "stderr does not say: zirbelot: $why ($(cat "$WORK/err"))"
  rmdir "$WORK/ZIRBELOT.DAT"
done <<LINES
de Fehler mit $WORK/ZIRBELOT.DAT: Ein Verzeichnis, keine Datei
en Error with $WORK/ZIRBELOT.DAT: A directory, not a file
LINES
echo ok
