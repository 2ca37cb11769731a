# 25 rows: the full title waits for a key, then the settings screen; SIGINT
# ends the game with the terminal given back.
source "$(dirname "$0")/support.bash" "$1"

start_game 80 25
wait_for "HOLDEN*Quarzlicht-Spielwerk,ober.kamp"
expect_row 25 "HOLDEN*Quarzlicht-Spielwerk,ober.kamp"
screen | grep -qF "INFORMATIONEN:" && fail "the settings screen came before a key"
keys Space
wait_for "INFORMATIONEN:"
expect_row 10 "INFORMATIONEN:"
expect_row 3 "HOLDEN*Quarzlicht-Spielwerk,ober.kamp"

kill -INT "$(game_pid)"
expect_restored 130
echo ok
