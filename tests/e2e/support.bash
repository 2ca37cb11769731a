# Shared by the end-to-end scripts: the real binary in a tmux terminal of its
# own (a private tmux server), in a temporary directory that receives the data
# file. Usage in a script: source "$(dirname "$0")/support.bash" "$1"
set -euo pipefail

GAME="$(realpath "$1")"
WORK="$(mktemp -d)"
SOCKET="zirbelot-e2e-$$"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
export SDL_AUDIODRIVER=dummy ZIRBELOT_SEED=1

tm() { tmux -L "$SOCKET" -f /dev/null "$@"; }

# within SECONDS COMMAND...: true as soon as the command is, false when it is
# not after SECONDS.
within() {
  local tries=$(($1 * 10)) i
  shift
  for ((i = 0; i < tries; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
gone() { ! kill -0 "$1" 2>/dev/null; }

cleanup() {
  local socket pid
  socket="$(tm display -p '#{socket_path}' 2>/dev/null)" || true
  pid="$(cat "$WORK/pid" 2>/dev/null)" || true
  tm kill-server 2>/dev/null || true
  [ -n "$socket" ] && rm -f "$socket"
  # A game whose terminal goes away saves its data file before it ends: its
  # directory goes only after it.
  [ -z "$pid" ] || within 5 gone "$pid" || true
  rm -rf "$WORK"
}
trap cleanup EXIT

screen() { tm capture-pane -p -t game; }
# end_game: closes the terminal of a game that has ended, for the next start_game.
end_game() {
  tm kill-session -t game
  rm -f "$WORK/pid"
}
row() { screen | sed -n "$1p"; }
pane() { tm display -p -t game "$1"; }

fail() {
  echo "FAIL: $*" >&2
  echo "--- the terminal shows:" >&2
  screen >&2 || true
  exit 1
}

# start_game COLUMNS ROWS [PARAMETER]: a shell in the terminal writes a line,
# runs the game (its pid goes to $WORK/pid), then reports the exit status and
# whether the terminal's modes are those from before.
# GAME_ENV ("NAME=value ...") and GAME_REDIRECT ("<file >file") are put
# around the game's command when set.
start_game() {
  local columns=$1 rows=$2
  shift 2
  local command
  command="$(printf '%q ' "$GAME" "$@")"
  cat >"$WORK/run" <<SCRIPT
cd "$WORK"
echo "a line of the user before the game"
saved=\$(stty -g)
sh -c 'echo \$\$ > pid; exec env ${GAME_ENV:-} $command ${GAME_REDIRECT:-}'
echo "exit status \$?"
[ "\$saved" = "\$(stty -g)" ] && echo "terminal modes as before"
exec sleep 600
SCRIPT
  tm new -d -s game -x "$columns" -y "$rows" "bash $WORK/run"
}

# wait_for TEXT [SECONDS]: until the terminal shows TEXT.
wait_for() { within "${2:-10}" shows "$1" || fail "did not see: $1"; }

# wait_gone TEXT [SECONDS]: until the terminal no longer shows TEXT.
wait_gone() { within "${2:-10}" hidden "$1" || fail "still see: $1"; }

shows() { screen | grep -qF -- "$1"; }
hidden() { ! shows "$1"; }

# expect_row N TEXT: row N (1-based) contains TEXT.
expect_row() {
  row "$1" | grep -qF -- "$2" || fail "row $1 does not contain: $2"
}

keys() { tm send-keys -t game "$@"; }
text() { tm send-keys -t game -l "$1"; }
game_pid() { cat "$WORK/pid"; }

# expect_restored STATUS: the game ended with STATUS and the user's terminal
# is back as it was: main screen, cursor on, modes, the line before intact.
expect_restored() {
  wait_for "exit status $1"
  [ "$(pane '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
  [ "$(pane '#{cursor_flag}')" = 1 ] || fail "the cursor is still hidden"
  expect_row 1 "a line of the user before the game"
  wait_for "terminal modes as before" 2
}
