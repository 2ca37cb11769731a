#!/usr/bin/env bash
# The speaker end to end: the game runs in tmux with SDL's disk audio driver
# recording what it plays. Enter on the first worm with an empty name is
# refused with a beep, which must be heard as 20 ms of 1000 Hz (1000.15 Hz, as
# the timer quantises it), and no message of the audio libraries may show.
# Usage: audio_refusal_beep.sh <path-to-zirbelot>
set -euo pipefail
game="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
socket="zirbelot-audio-$$"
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

tmx new-session -d -s game -x 80 -y 50 -c "$work" \
  "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='$work/speaker.raw' '$game'; echo \$? > '$work/rc'; sleep 60"

wait_for 20 screen_shows "INFORMATIONEN:" || fail "the settings screen did not appear"
sleep 0.5
for word in SDL ALSA CRITICAL disk; do
  ! screen_shows "$word" || fail "a message of the audio libraries reached the screen ($word)"
done

tmx send-keys -t game C-y   # empty the first worm's name
sleep 0.3
tmx send-keys -t game Enter  # refused: too short
sleep 0.5
tmx send-keys -t game Escape  # ends the game
wait_for 20 test -s "$work/rc" || fail "the game did not end after Escape"
[ "$(cat "$work/rc")" = 0 ] || fail "exit code $(cat "$work/rc")"
[ -s "$work/speaker.raw" ] || fail "nothing was recorded"

tones="$(python3 "$here/audio_tones.py" "$work/speaker.raw")"
echo "recorded tones (start ms, length ms, Hz):"
echo "$tones"
[ "$(echo "$tones" | grep -c .)" = 1 ] || fail "expected exactly one tone"
read -r _ length hz <<<"$tones"
python3 - "$length" "$hz" <<'PY' || fail "the beep was $length ms of $hz Hz"
import sys
length, hz = map(float, sys.argv[1:])
sys.exit(0 if 19.0 <= length <= 21.5 and abs(hz - 1000.15) < 5 else 1)
PY
echo "PASS: refusal beep of $length ms at $hz Hz"
