# A terminal smaller than 80 x 25 gets a message and exit code 3; the terminal
# is left as it was.
source "$(dirname "$0")/support.bash" "$1"

start_game 60 20
wait_for "exit status 3"
screen | grep -qF "needs a terminal of at least 80 x 25" || fail "no message"
expect_restored 3
echo ok
