# A game hosted for the browser: scripts/host-game --web prints a play link
# and a watch link; headless chromium opens them (shared_page.py) while the
# host plays in a terminal of its own.
source "$(dirname "$0")/support.bash" "$1"
HOST_GAME="$(realpath "$(dirname "$0")/../../scripts/host-game")"
PAGE="$(realpath "$(dirname "$0")/shared_page.py")"
for tool in chromium chromedriver; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
/usr/bin/python3 -c 'import selenium, websockets' 2>/dev/null || { echo "no selenium or websockets: skipped"; exit 77; }

export TMUX_TMPDIR="$WORK/tmux" HOME="$WORK/home"
mkdir "$TMUX_TMPDIR" "$HOME" "$WORK/game"
hosted() { tmux -u -f /dev/null -S "$TMUX_TMPDIR/zirbelot-$(id -u)/web.tmux" "$@"; }
trap 'hosted kill-server 2>/dev/null || true; cleanup' EXIT

(cd "$WORK/game" && "$HOST_GAME" --web --game "$GAME" web </dev/null >"$WORK/lines")
play="$(sed -n 's/^Play in a browser: *//p' "$WORK/lines")"
watch="$(sed -n 's/^Watch in a browser: *//p' "$WORK/lines")"
[[ $play =~ ^http://127\.0\.0\.1:[0-9]+/[A-Za-z0-9_-]{43}/$ ]] || fail "no play link: $(cat "$WORK/lines")"
[[ $watch =~ ^http://127\.0\.0\.1:[0-9]+/[A-Za-z0-9_-]{43}/$ && $watch != "$play" ]] || fail "no watch link"
[ "$("$HOST_GAME" --links web)" = "$(cat "$WORK/lines")" ] || fail "--links prints other lines"

# The host attaches in the test's terminal; the browser's guests join.
tm new -d -s game -x 80 -y 50 "$(printf %q "$HOST_GAME") web; echo host-game ended; exec sleep 600"
wait_for "INFORMATIONEN:"
/usr/bin/python3 "$PAGE" "$play" "$watch" "tmux -L $SOCKET capture-pane -p -t game"
hosted has-session -t =web || fail "the game ended when a guest left"

# The tokens never reach the server's log.
for link in "$play" "$watch"; do
  token="${link%/}"
  ! grep -rqF -- "${token##*/}" "$TMUX_TMPDIR/zirbelot-$(id -u)/web.log" || fail "a token is in the log"
done

# Esc on the settings screen ends the game; the server and its files go.
keys Escape
wait_for "host-game ended"
shows "Bis bald" || fail "the host saw no farewell"
within 10 test ! -e "$TMUX_TMPDIR/zirbelot-$(id -u)/web.lines" || fail "the links outlived the game"
echo "host game web: ok"
