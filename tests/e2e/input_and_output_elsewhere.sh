# With standard input from /dev/null or a pipe, or standard output into a
# file, the game plays on the controlling terminal all the same: keys from the
# terminal, the screen on it, and only the farewell text in the file.
source "$(dirname "$0")/support.bash" "$1"

mkfifo "$WORK/pipe"
for input in "</dev/null" "<$WORK/pipe"; do
  [ "$input" = "</dev/null" ] || (echo "not a key" >"$WORK/pipe" &) >/dev/null 2>&1
  GAME_REDIRECT="$input" start_game 80 50
  wait_for "INFORMATIONEN:"
  keys F5
  wait_for "►  COMPUTER   ◄"
  keys Escape
  expect_restored 0
  end_game
done

GAME_REDIRECT=">$WORK/out.txt" start_game 80 50
wait_for "INFORMATIONEN:"
keys Escape
expect_restored 0
shows "Bis bald" && fail "the farewell went to the terminal, not into the file"
grep -qF "Bis bald - auf eine neue heiße ZIRBELOT-Runde!" "$WORK/out.txt" || fail "no farewell in the file"
grep -q $'\e' "$WORK/out.txt" && fail "escape codes in the file"
echo ok
