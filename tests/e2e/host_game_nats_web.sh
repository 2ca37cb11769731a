# A game hosted on a NATS server for the browser: a real nats-server started
# here (its websocket listener open to the page server's origin only) holds
# the game's account from host-game --nats-account; host-game --web --relay
# --relay-web prints links whose pages follow the game there (nats_page.py),
# while the host plays in a terminal of its own.
source "$(dirname "$0")/support.bash" "$1"
source "$(dirname "$0")/page_host.bash"
PAGE="$(realpath "$(dirname "$0")/nats_page.py")"
for tool in nats-server /usr/bin/node; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
mkdir "$WORK/nats"
NAME="natsweb$$"

# Free ports of this machine: the page server's, the server's for clients
# and for websockets.
read -r page_port client_port web_port < <(/usr/bin/python3 -c '
import socket
sockets = [socket.socket() for _ in range(3)]
for s in sockets:
    s.bind(("127.0.0.1", 0))
print(*(s.getsockname()[1] for s in sockets))')

"$HOST_GAME" --nats-account "$NAME" >"$WORK/nats/zirbelot-$NAME.conf" 2>/dev/null ||
  fail "host-game --nats-account made no account"
cat >"$WORK/nats/server.conf" <<CONF
listen: 127.0.0.1:$client_port
authorization { timeout: 1 }
websocket {
  listen: "127.0.0.1:$web_port"
  no_tls: true
  allowed_origins: ["http://127.0.0.1:$page_port"]
}
accounts { include "zirbelot-$NAME.conf" }
CONF

# The NATS server, which nats_page.py stops and starts again on the same ports.
nats-server -c "$WORK/nats/server.conf" >>"$WORK/nats/server.log" 2>&1 &
echo $! >"$WORK/nats/pid"
trap 'kill "$(cat "$WORK/nats/pid")" 2>/dev/null; cleanup' EXIT
within 10 bash -c "exec 3<>/dev/tcp/127.0.0.1/$web_port" 2>/dev/null ||
  fail "the NATS server did not start: $(cat "$WORK/nats/server.log")"

# The host plays in the test's terminal; the browser's guests join.
tm new -d -s game -x 80 -y 50 "cd $WORK/game && $(printf %q "$HOST_GAME") --web --port $page_port \
--relay nats://127.0.0.1:$client_port --relay-web ws://127.0.0.1:$web_port --game $(printf %q "$GAME") $NAME; \
echo host-game ended; exec sleep 600"
wait_for "Press Enter to start the game."
keys Enter
wait_for "INFORMATIONEN:"
lines="$("$HOST_GAME" --links "$NAME")"
play="$(sed -n 's/^Play in a browser: *//p' <<<"$lines")"
watch="$(sed -n 's/^Watch in a browser: *//p' <<<"$lines")"
query="follow&nats=ws%3A%2F%2F127.0.0.1%3A$web_port&game=$NAME&role"
[[ $play =~ ^http://127\.0\.0\.1:$page_port/[A-Za-z0-9_-]{43}/"?$query=play"$ ]] || fail "no play link: $lines"
[[ $watch =~ ^http://127\.0\.0\.1:$page_port/[A-Za-z0-9_-]{43}/"?$query=watch"$ ]] || fail "no watch link: $lines"

# The bridge is found by its channel, which names this test's directory.
end_bridge="kill \$(pgrep -f -- $(printf %q "host.mjs --channel $PRIVATE/$NAME.game"))"
/usr/bin/python3 "$PAGE" "$play" "$watch" "tmux -L $SOCKET capture-pane -p -t game" "$GAME" "$PICTURE" "$WORK" \
  "nats://127.0.0.1:$client_port" "$WORK/nats" "$end_bridge" "tmux -L $SOCKET send-keys -t game Escape"

# The game ended on the host's Esc (the pages saw it end); the bridge went with it.
wait_for "host-game ended"
shows "Bis bald" || fail "the host saw no farewell"
! pgrep -f "host.mjs --channel $PRIVATE/$NAME.game" >/dev/null || fail "the bridge outlived the game"
echo "host game nats web: ok"
