# A game hosted for the browser: scripts/host-game --web prints a play link
# and a watch link; headless chromium opens them (shared_page.py), each page
# following the host's game, while the host plays in a terminal of its own.
source "$(dirname "$0")/support.bash" "$1"
source "$(dirname "$0")/page_host.bash"
PAGE="$(realpath "$(dirname "$0")/shared_page.py")"

# The host plays in the test's terminal; the browser's guests join.
tm new -d -s game -x 80 -y 50 "cd $WORK/game && $(printf %q "$HOST_GAME") --web --game $(printf %q "$GAME") web; echo host-game ended; exec sleep 600"
wait_for "Press Enter to start the game."
keys Enter
wait_for "INFORMATIONEN:"
lines="$("$HOST_GAME" --links web)"
play="$(sed -n 's/^Play in a browser: *//p' <<<"$lines")"
watch="$(sed -n 's/^Watch in a browser: *//p' <<<"$lines")"
[[ $play =~ ^http://127\.0\.0\.1:[0-9]+/[A-Za-z0-9_-]{43}/$ ]] || fail "no play link: $lines"
[[ $watch =~ ^http://127\.0\.0\.1:[0-9]+/[A-Za-z0-9_-]{43}/$ && $watch != "$play" ]] || fail "no watch link"
# The relay is found by its channel, which names this test's directory.
end_relay="kill \$(pgrep -f -- $(printf %q "relay.py --channel $PRIVATE/web.game"))"
/usr/bin/python3 "$PAGE" "$play" "$watch" "tmux -L $SOCKET capture-pane -p -t game" "$GAME" "$PICTURE" "$WORK" "$end_relay"

# The tokens never reach the relay's log.
for link in "$play" "$watch"; do
  token="${link%/}"
  ! grep -rqF -- "${token##*/}" "$PRIVATE/web.log" || fail "a token is in the log"
done

# Esc on the settings screen ends the game; the relay and its files go.
keys Escape
wait_for "host-game ended"
shows "Bis bald" || fail "the host saw no farewell"
within 10 test ! -e "$PRIVATE/web.lines" || fail "the links outlived the game"
! pgrep -f "relay.py --channel $PRIVATE/web.game" >/dev/null || fail "the relay outlived the game"
echo "host game web: ok"
