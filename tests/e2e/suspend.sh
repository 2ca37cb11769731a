# Ctrl-Z stops the game as SIGTSTP does: the user's terminal is back while it
# is stopped, and `fg` brings the game's screen back whole. Here the shell has
# job control, as an interactive one does.
source "$(dirname "$0")/support.bash" "$1"

cat >"$WORK/run" <<SCRIPT
set -m
cd "$WORK"
echo "a line of the user before the game"
saved=\$(stty -g)
sh -c 'echo \$\$ > pid; exec $(printf '%q' "$GAME")'
status=\$?
stop=0
while [ "\$status" = 148 ]; do
  stop=\$((stop + 1))
  echo "stop \$stop"
  [ "\$saved" = "\$(stty -g)" ] && echo "terminal modes while stopped as before"
  read -r line
  fg %1 >/dev/null
  status=\$?
done
echo "exit status \$status"
[ "\$saved" = "\$(stty -g)" ] && echo "terminal modes as before"
exec sleep 600
SCRIPT
tm new -d -s game -x 80 -y 50 "bash $WORK/run"

# stopped_and_continued N: the game is stopped for the Nth time, with the
# terminal as the user had it, and continues on Enter.
stopped_and_continued() {
  wait_for "stop $1"
  [ "$(pane '#{alternate_on}')" = 0 ] || fail "still on the alternate screen while stopped"
  [ "$(pane '#{cursor_flag}')" = 1 ] || fail "the cursor is hidden while stopped"
  wait_for "terminal modes while stopped as before" 2
  keys Enter
  wait_for "►  COMPUTER   ◄"
  shows "stop $1" && fail "the game's screen was not drawn anew"
  expect_row 1 ""
}

wait_for "INFORMATIONEN:"
keys F5
wait_for "►  COMPUTER   ◄"
keys C-z
stopped_and_continued 1
keys Escape
expect_restored 0
echo ok
