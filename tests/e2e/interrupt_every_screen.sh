# Ctrl-C on every screen of the game ends it in order: the terminal comes
# back as it was, the status is that of SIGINT and the data file is one whole
# record. Then a round survives the terminal shrinking below 80 x 25 and
# growing again, and closing the terminal during a round ends the game in
# order too.
source "$(dirname "$0")/support.bash" "$1"

data_file_whole() {
  [ "$(stat -c %s "$WORK/ZIRBELOT.DAT")" = 1712 ] || fail "the data file is not one whole record ($1)"
  head -c 20 "$WORK/ZIRBELOT.DAT" | grep -qa "ZIRBELOT DATENFILE" || fail "the data file lost its header ($1)"
}

# to_screen NAME: from the start of the game to that screen.
to_screen() {
  wait_for "INFORMATIONEN:" 20
  [ "$1" = settings ] && return
  keys F5 Enter F5 F5 Enter F5 F5 Enter  # worm 1 by the computer, the others off
  wait_for "?¿?¿"
  [ "$1" = levels ] && return
  text 1
  wait_for "Level 1"
  sleep 0.5
  [ "$1" = round ] && return
  keys Escape
  wait_for "F4 / Beliebige Taste..."
  [ "$1" = prompt ] && return
  keys x
  wait_for "E H R U N G E N"
}

for where in settings levels round prompt results; do
  start_game 80 50
  to_screen "$where"
  keys C-c
  expect_restored 130
  data_file_whole "Ctrl-C on the $where screen"
  tm kill-session -t game
done

start_game 80 50
to_screen round
tm resize-window -t game -x 60 -y 20
wait_for "Bitte vergrößern Sie es."
tm resize-window -t game -x 80 -y 50
wait_for "Level 1"
pid="$(game_pid)"
tm kill-window -t game  # the terminal closes: the game gets SIGHUP
within 5 gone "$pid" || fail "the game outlived its terminal"
data_file_whole "closing the terminal during a round"
[ ! -e "$WORK/ZIRBELOT.DAT.new" ] || fail "a half-written data file was left behind"
echo ok
