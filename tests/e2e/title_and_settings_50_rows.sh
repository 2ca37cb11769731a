# 50 rows: the settings screen over the title backdrop at once, typed text with
# umlauts in the name field, and SIGTERM ending the game with the terminal
# given back.
source "$(dirname "$0")/support.bash" "$1"

start_game 80 50
wait_for "INFORMATIONEN:"
[ "$(pane '#{alternate_on}')" = 1 ] || fail "the game is not on the alternate screen"
expect_row 26 "HOLDEN*Quarzlicht-Spielwerk,ober.kamp"
expect_row 35 "INFORMATIONEN:"
text "Jürgen§"
wait_for "Jürgen§"
expect_row 35 "Jürgen§"

kill -TERM "$(game_pid)"
expect_restored 143
[ -f "$WORK/ZIRBELOT.DAT" ] || fail "no data file"
echo ok
