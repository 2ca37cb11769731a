# A paste of 10 000 characters neither locks the game nor drives it: the
# type-ahead keeps 15 keys and drops the rest (an Esc inside the paste's own
# burst as well), so an Esc pressed afterwards is answered within a second, on
# the settings screen and in a round.
source "$(dirname "$0")/support.bash" "$1"

paste_text() { text "$(printf "$1%.0s" $(seq 10000))"; }

# answered_within SECONDS TEXT: TEXT shows within that time.
answered_within() {
  local start=$SECONDS
  wait_for "$2" 10
  ((SECONDS - start <= $1)) || fail "answered after $((SECONDS - start)) s"
}

# The settings screen: the name takes 15 letters, every further key is refused
# with a short beep.
start_game 80 50
wait_for "INFORMATIONEN:"
paste_text "a"
wait_for "aaaaaaaaaaaaaaa"
sleep 0.5
keys Escape
answered_within 1 "exit status 0"
expect_restored 0
end_game

# A round of three computer worms, which keep going until Esc.
start_game 80 50
wait_for "INFORMATIONEN:"
for worm in 1 2 3; do
  keys F5
  sleep 0.3
  keys Down
  sleep 0.3
done
sleep 1 # the level selection
keys 1
# Esc ends the round at once: every worm loses its points.
zeros="COMPUTER:        0000      COMPUTER:        0000       COMPUTER:        0000"
wait_for "COMPUTER:"
sleep 1
shows "$zeros" && fail "the worms ate nothing in a second"
paste_text "x"
sleep 0.5
keys Escape
answered_within 1 "$zeros"
echo ok
