# The speaker end to end: the game runs with SDL's disk audio driver recording
# what it plays. Enter on the first worm with an empty name is refused with a
# beep, which must be heard as 20 ms of 1000 Hz (1000.15 Hz, as the timer
# quantises it), and no message of the audio libraries may show.
source "$(dirname "$0")/support.bash" "$1"
here="$(cd "$(dirname "$0")" && pwd)"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/speaker.raw"

start_game 80 50
wait_for "INFORMATIONEN:" 20
sleep 0.5
for word in SDL ALSA CRITICAL disk; do
  ! shows "$word" || fail "a message of the audio libraries reached the screen ($word)"
done

keys C-y    # empty the first worm's name
sleep 0.3
keys Enter  # refused: too short
sleep 0.5
keys Escape # ends the game
expect_restored 0
[ -s "$WORK/speaker.raw" ] || fail "nothing was recorded"

tones="$(python3 "$here/audio_tones.py" "$WORK/speaker.raw")"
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
