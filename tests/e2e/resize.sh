# Shrinking the terminal below the game's screen shows a notice instead of a
# broken picture; enlarging it repaints the game, centred. SIGHUP ends it.
source "$(dirname "$0")/support.bash" "$1"

start_game 80 50
wait_for "INFORMATIONEN:"
tm resize-window -t game -x 70 -y 20
wait_for "Bitte vergrößern Sie es."
screen | grep -qF "INFORMATIONEN:" && fail "the game still shows on a small terminal"
tm resize-window -t game -x 100 -y 54
wait_for "INFORMATIONEN:"
expect_row 28 "          ► "       # row 26 of the game, two rows and ten columns in
expect_row 28 "HOLDEN*Quarzlicht-Spielwerk,ober.kamp"
screen | grep -qF "Bitte vergrößern Sie es." && fail "the notice stayed"

kill -HUP "$(game_pid)"
expect_restored 129
echo ok
