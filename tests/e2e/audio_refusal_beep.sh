# The speaker end to end: the game runs with SDL's disk audio driver recording
# what it plays. Enter on the first worm with an empty name is refused with a
# beep, which must be heard as 20 ms of 1000 Hz (1000.15 Hz, as the timer
# quantises it), and no message of the audio libraries may show. A second beep
# after more than a second of silence is in the same recording, at its distance.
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
sleep 1.8
keys Enter  # again, after a silence long enough for a device to sleep
sleep 0.5
keys Escape # ends the game
expect_restored 0
[ -s "$WORK/speaker.raw" ] || fail "nothing was recorded"

tones="$(python3 "$here/audio_tones.py" "$WORK/speaker.raw")"
echo "recorded tones (start ms, length ms, Hz):"
echo "$tones"
[ "$(echo "$tones" | grep -c .)" = 2 ] || fail "expected exactly two tones"
python3 - "$tones" <<'PY' || fail "the beeps were not 20 ms of 1000 Hz, 1.5 s or more apart"
import sys
beeps = [tuple(map(float, line.split())) for line in sys.argv[1].splitlines()]
fit = all(19.0 <= length <= 21.5 and abs(hz - 1000.15) < 5 for _, length, hz in beeps)
sys.exit(0 if fit and beeps[1][0] - beeps[0][0] >= 1500 else 1)
PY
read -r _ length hz <<<"$(echo "$tones" | head -1)"
echo "PASS: refusal beep of $length ms at $hz Hz"
