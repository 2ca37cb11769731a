#!/usr/bin/env bash
# A round in a real terminal: two human worms and a computer worm on level 1.
# The space bar pauses, the key that closes the box steers nothing, F3 hides
# the game until F3 comes again, F2 switches the sound mark and Esc ends the
# round with the end-of-round prompt.
# Usage: round_commands.sh <path-to-zirbelot>
set -euo pipefail
game="$(realpath "$1")"
work="$(mktemp -d)"
socket="zirbelot-round-$$"
tmx() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { tmx kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  tmx capture-pane -p -t game >&2 2>/dev/null || true
  exit 1
}

wait_for() {  # wait_for <seconds> <command...>: until the command succeeds
  local tries=$(($1 * 10))
  shift
  while ! "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

screen_shows() { tmx capture-pane -p -t game | grep -qF "$1"; }
screen_lacks() { ! screen_shows "$1"; }

tmx new-session -d -s game -x 80 -y 50 -c "$work" "SDL_AUDIODRIVER=dummy '$game'; sleep 60"

wait_for 20 screen_shows "INFORMATIONEN:" || fail "the settings screen did not appear"
tmx send-keys -t game ANNA Enter
sleep 0.3
tmx send-keys -t game BERND Enter
sleep 0.3
tmx send-keys -t game F5   # worm 3 becomes the computer
sleep 0.3
tmx send-keys -t game Enter
wait_for 10 screen_shows "?¿?¿" || fail "the level selection did not appear"
tmx send-keys -t game 1

# Keys pressed during the countdown wait for the first tick.
wait_for 10 screen_shows "Auf die Plätze..." || fail "no countdown"
tmx send-keys -t game Space
wait_for 10 screen_shows "☺ SPIELPAUSE ☺" || fail "the space bar showed no pause box"
screen_shows "ANNA:" || fail "no label of worm 1"
screen_shows "COMPUTER:" || fail "no label of the computer worm"
screen_shows "Level 1" || fail "no level on the bottom line"
screen_shows "Sound: ♫" || fail "no sound mark"
sleep 0.5
screen_shows "☺ SPIELPAUSE ☺" || fail "the pause box did not wait"

# 'x' closes the box; F3 right behind it hides the game.
tmx send-keys -t game x F3
wait_for 10 screen_lacks "ANNA:" || fail "F3 did not hide the game"
screen_lacks "SPIELPAUSE" || fail "the hidden screen still shows the box"
tmx send-keys -t game y
sleep 0.5
screen_lacks "ANNA:" || fail "a key other than F3 ended the hiding"
tmx send-keys -t game F3
wait_for 10 screen_shows "ERWISCHT!!" || fail "no box after the hiding key"
screen_shows "ICH HOFFE, SIE WURDEN NICHT" || fail "wrong box after the hiding key"
screen_shows "ANNA:" || fail "the field was not drawn again"

# The box closes with 'x', F2 switches the sound off, Esc ends the round.
tmx send-keys -t game x F2 Escape
wait_for 10 screen_shows "F4 / Beliebige Taste..." || fail "Esc did not end the round"
screen_shows "Sound: /" || fail "F2 did not switch the sound mark"
echo "round commands: ok"
