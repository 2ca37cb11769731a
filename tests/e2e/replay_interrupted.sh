# Ctrl-C and SIGTERM end a replay in the terminal at any point: the terminal
# is restored and the replay's temporary directory removed.
source "$(dirname "$0")/support.bash" "$1"

record="$(dirname "$(realpath "$0")")/../replays/computer_alone_level5_50rows.rec"
mkdir -p "$WORK/tmp"
for way in "keys C-c" "kill -TERM \$(game_pid)"; do
  GAME_ENV="TMPDIR=$WORK/tmp ZIRBELOT_REPLAY=$record" start_game 80 50
  sleep 1.5
  [ -n "$(ls "$WORK/tmp")" ] || fail "no temporary directory while the replay runs"
  eval "$way"
  [ "$way" = "keys C-c" ] && expect_restored 130 || expect_restored 143
  [ -z "$(ls "$WORK/tmp")" ] || fail "the temporary directory stayed ($way)"
  end_game
done
echo ok
