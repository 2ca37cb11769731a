# A hosted game on a three-node NATS cluster started by the test: the host's
# user makes the game's account (host-game --nats-account), the servers take
# it in the example configuration, and the host plays with host-game --relay
# on the first node. A member of the host's group joins through the group's
# directory; a watcher elsewhere joins with the watch link on its input, on
# the third node. Every guest's copy shows the host's screen; the player's
# keys arrive, the watcher's never (the server refuses them); connections
# without a valid token are closed and a guest that reads nothing is dropped,
# while the game and the others go on.
source "$(dirname "$0")/support.bash" "$1"
source "$(dirname "$0")/shared_users.bash"
for tool in nats-server /usr/bin/node; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
/usr/bin/python3 -c 'import bcrypt' 2>/dev/null || { echo "no python3-bcrypt: skipped"; exit 77; }
[ -d "$WORK/repo/scripts/share/nats/node_modules/nats" ] || { echo "no node modules (scripts/install-deps share): skipped"; exit 77; }
GUESTS="$(dirname "$0")/nats_guests.py"

# The test's users, each with a group of its own, gone afterwards: the host
# and the player share GROUP; the watcher is not in it.
GROUP="zng$$" HOST="znh$$" PLAYER="znp$$" WATCHER="znw$$"
groupadd "$GROUP"
add_users "$HOST" "$PLAYER" "$WATCHER"
usermod -aG "$GROUP" "$HOST"
usermod -aG "$GROUP" "$PLAYER"
PRIVATE="$ZIRBELOT_SHARE_DIR/zirbelot-$(id -u "$HOST")"
SHARED="$ZIRBELOT_SHARE_DIR/zirbelot-$GROUP"
servers=()
finish() {
  tm kill-server 2>/dev/null || true
  within 5 test ! -e "$SHARED/duo.join" || true
  remove_users "$HOST" "$PLAYER" "$WATCHER"
  groupdel "$GROUP" 2>/dev/null || true
  [ ${#servers[@]} -eq 0 ] || kill "${servers[@]}" 2>/dev/null || true
  cleanup
}
trap finish EXIT

# The game's account, made by the host, in the servers' configuration.
mkdir "$WORK/nats" "$WORK/game"
chown "$HOST" "$WORK/game"
as "$HOST" "$HOST_GAME" --nats-account duo >"$WORK/nats/zirbelot-duo.conf"
grep -qF '"duo-watch"' "$WORK/nats/zirbelot-duo.conf" || fail "no account: $(cat "$WORK/nats/zirbelot-duo.conf")"
[ "$(stat -c '%U %a' "$PRIVATE/duo.nats")" = "$HOST 600" ] || fail "tokens: $(stat -c '%U %a' "$PRIVATE/duo.nats")"
for role in host play watch; do
  token="$(/usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$PRIVATE/duo.nats" $role)"
  ! grep -qF -- "$token" "$WORK/nats/zirbelot-duo.conf" || fail "the $role token is in the account"
done
kept="$(cat "$PRIVATE/duo.nats")"
as "$HOST" "$HOST_GAME" --nats-account duo >/dev/null
[ "$kept" = "$(cat "$PRIVATE/duo.nats")" ] || fail "the tokens were made anew"

# server NAME [ROUTE]: a node of the cluster on free ports of 127.0.0.1, with
# the example configuration; its listeners' URLs go to $WORK/nats/NAME.nats,
# .websocket and .cluster.
server() {
  sed -e "s/^listen: .*/listen: 127.0.0.1:-1/" -e "s/^  listen: 0.0.0.0:8222/  listen: 127.0.0.1:-1/" \
    -e "s/zirbelot-zirbelot.conf/zirbelot-duo.conf/" "$WORK/repo/scripts/share/nats/server.conf" >"$WORK/nats/$1.conf"
  cat >>"$WORK/nats/$1.conf" <<CONF
server_name: $1
ports_file_dir: "$WORK/nats/$1.ports"
cluster { name: zirbelot-test, listen: "127.0.0.1:-1"${2:+, routes: [\"$2\"]} }
CONF
  mkdir "$WORK/nats/$1.ports"
  nats-server -c "$WORK/nats/$1.conf" >"$WORK/nats/$1.log" 2>&1 &
  servers+=($!)
  within 10 compgen -G "$WORK/nats/$1.ports/*.ports" >/dev/null || fail "the server $1 did not start: $(cat "$WORK/nats/$1.log")"
  ports="$(cat "$WORK/nats/$1.ports"/*.ports)"
  for listener in nats websocket cluster; do
    /usr/bin/python3 -c 'import json, sys; print(json.loads(sys.argv[1])[sys.argv[2]][0])' "$ports" $listener >"$WORK/nats/$1.$listener"
  done
}
routes() { [ "$(grep -c "Route connection created" "$WORK/nats/$1.log")" -ge 2 ]; }
server one
server two "$(cat "$WORK/nats/one.cluster")"
server three "$(cat "$WORK/nats/one.cluster")"
for node in one two three; do
  within 10 routes $node || fail "the cluster did not form: $(cat "$WORK/nats/$node.log")"
done
port() { local url; url="$(cat "$WORK/nats/$1")"; echo "${url##*:}"; }
ONE="$(port one.nats)" TWO="$(port two.nats)" THREE="$(port three.nats)"

# What host-game refuses before anything starts, each in one line.
for arguments in "--relay-web ws://127.0.0.1:1 duo" "--web --relay nats://127.0.0.1:$ONE duo" "--nats-account duo --web" \
  "--relay nats://127.0.0.1:$ONE nameless" "--relay 127.0.0.1:$ONE duo" "--relay 'nats://127.0.0.1:1,' duo" \
  "--relay 'nats://a b:1' duo" "--relay nats://127.0.0.1:$ONE --relay-web http://127.0.0.1:1 duo"; do
  status=0
  eval "as \"\$HOST\" \"\$HOST_GAME\" --game \"\$WORK/repo/zirbelot\" $arguments" </dev/null >"$WORK/out" 2>&1 || status=$?
  [ "$status" = 2 ] && [ "$(wc -l <"$WORK/out")" = 1 ] && grep -q '^host-game: ' "$WORK/out" ||
    fail "host-game $arguments: status $status, $(cat "$WORK/out")"
done
grep -qF "run scripts/host-game --nats-account nameless and add" <(as "$HOST" "$HOST_GAME" --relay "nats://127.0.0.1:$ONE" nameless 2>&1) ||
  fail "a game without an account is not told how to get one"
# A game whose account the servers do not have is refused by them.
as "$HOST" "$HOST_GAME" --nats-account solo >/dev/null
status=0
as "$HOST" "$HOST_GAME" --relay "nats://127.0.0.1:$ONE" --game "$WORK/repo/zirbelot" solo </dev/null >"$WORK/out" 2>&1 || status=$?
[ "$status" = 2 ] && grep -qF "the server does not take the game's host token" "$WORK/out" ||
  fail "a game the servers have no account of: status $status, $(cat "$WORK/out")"

# The host plays on the first node, with links for browsers too (a stand-in
# for the browser version: only the host's page server is seen here); the
# group's directory holds the join file.
mkdir "$WORK/site"
for file in index.html zirbelot.js zirbelot.wasm; do echo "$file" >"$WORK/site/$file"; done
for coding in br gz; do echo "zirbelot.wasm $coding" >"$WORK/site/zirbelot.wasm.$coding"; done
WEB="$(cat "$WORK/nats/two.websocket")"
client game "$HOST" "cd $WORK/game && ZIRBELOT_SITE=$WORK/site $(printf %q "$HOST_GAME") --group $GROUP --relay nats://127.0.0.1:$ONE --web --relay-web $WEB --game $WORK/repo/zirbelot duo"
wait_until view_shows game "Press Enter to start the game."
tm send-keys -t game Enter
wait_for "INFORMATIONEN:" 20
[ "$(stat -c '%U %G %a' "$SHARED/duo.join")" = "$HOST $GROUP 640" ] || fail "join file: $(stat -c '%U %G %a' "$SHARED/duo.join")"
lines="$(as "$HOST" "$HOST_GAME" --links duo)"
join="$(ssh_line "$(sed -n 's/^Join and play: *//p' <<<"$lines")") --game $WORK/repo/zirbelot"
link="$(sed -n 's/^  to watch: *//p' <<<"$lines")"
[[ $link == "nats://127.0.0.1:$ONE/?game=duo&role=watch&token="* ]] || fail "no watch link: $lines"
elsewhere="${link/:$ONE/:$THREE}"

# The browser links lead the page to the websocket listener, whose address
# the page's policy lets it reach; the host's server has no stream of its own.
# No token is in any process's arguments.
play="$(sed -n 's/^Play in a browser: *//p' <<<"$lines")"
query="?follow&nats=$(/usr/bin/python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$WEB")&game=duo&role=play"
[[ $play =~ ^(http://127\.0\.0\.1:[0-9]+/)([A-Za-z0-9_-]{43})/(.*)$ && ${BASH_REMATCH[3]} == "$query" ]] || fail "no play link: $lines"
page="${BASH_REMATCH[1]}" token="${BASH_REMATCH[2]}"
# fetch URL: the answer's status and headers, redirects not followed.
fetch() {
  /usr/bin/python3 -c '
import sys, urllib.error, urllib.request
class Stay(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, *arguments):
        return None
try:
    answer = urllib.request.build_opener(Stay).open(sys.argv[1])
except urllib.error.HTTPError as error:
    answer = error
print(answer.status)
print(answer.headers, end="")' "$1"
}
fetch "$play" | grep -qxF "Content-Security-Policy: default-src 'none'; script-src 'self' 'wasm-unsafe-eval' blob:; style-src 'self' 'unsafe-inline'; connect-src 'self' $WEB; img-src 'self' data:; manifest-src 'self'; frame-ancestors 'none'" ||
  fail "the page may not reach the server: $(fetch "$play")"
while read -r path status; do
  answer="$(fetch "$page$path")"
  [ "$(head -1 <<<"$answer")" = "$status" ] || fail "$path: $answer"
done <<PATHS
$token/ 302
$token/ws 404
$(printf 'A%.0s' {1..43})/ 403
PATHS
grep -qxF "Location: ./$query" <(fetch "$page$token/") || fail "the page is not led to the server: $(fetch "$page$token/")"
# The page's files go precompressed where the browser takes it, as the
# page's own server sends them.
# coded URL ACCEPT: the answer's Content-Encoding and body.
coded() {
  /usr/bin/python3 -c '
import sys, urllib.request
answer = urllib.request.urlopen(urllib.request.Request(sys.argv[1], headers={"Accept-Encoding": sys.argv[2]}))
print(answer.headers.get("Content-Encoding", "identity"), answer.read().decode().strip())' "$1" "$2"
}
while IFS='|' read -r accept expected; do
  [ "$(coded "$page${token}/zirbelot.wasm" "$accept")" = "$expected" ] || fail "Accept-Encoding $accept: $(coded "$page${token}/zirbelot.wasm" "$accept")"
done <<CODINGS
gzip, br|br zirbelot.wasm br
gzip|gzip zirbelot.wasm gz
br;q=0, gzip|gzip zirbelot.wasm gz
identity|identity zirbelot.wasm
CODINGS
arguments="$(ps -eo args)"
! grep -F -e "$token" -e "${link##*token=}" <<<"$arguments" || fail "a token is in a process's arguments"

# The player joins through the group's directory, the watcher by the link on
# the third node: both see the host's screen.
client friend "$PLAYER" "$join"
wait_until view_shows friend "INFORMATIONEN:"
wait_until same_screen friend game
# A join file that others may write, or that is a link, is refused.
chmod 660 "$SHARED/duo.join"
status=0
as "$PLAYER" "$JOIN_GAME" --group "$GROUP" duo </dev/null >"$WORK/out" 2>&1 || status=$?
[ "$status" = 1 ] && grep -qF "$SHARED/duo.join may be written by others" "$WORK/out" ||
  fail "join-game used an open join file: $(cat "$WORK/out")"
chmod 640 "$SHARED/duo.join"
mv "$SHARED/duo.join" "$SHARED/duo.kept"
ln -s duo.kept "$SHARED/duo.join"
status=0
as "$PLAYER" "$JOIN_GAME" --group "$GROUP" duo </dev/null >"$WORK/out" 2>&1 || status=$?
[ "$status" = 1 ] && grep -qF "$SHARED/duo.join is not a file (a symbolic link)" "$WORK/out" ||
  fail "join-game followed a link: $(cat "$WORK/out")"
mv -f "$SHARED/duo.kept" "$SHARED/duo.join"
client watcher "$WATCHER" "$JOIN_GAME --link --game $WORK/repo/zirbelot"
wait_until view_shows watcher "The link host-game printed (it is not shown):"
tm send-keys -t watcher -l "$elsewhere"
tm send-keys -t watcher Enter
wait_until view_shows watcher "INFORMATIONEN:"
wait_until same_screen watcher game
! view_shows watcher "token=" || fail "the watcher's link was shown"

# The watcher's keys go nowhere: its copy sends none, and the server refuses
# them from a watcher that sends them itself.
tm send-keys -t watcher -l ZUSCHAUER
as "$WATCHER" /usr/bin/python3 "$GUESTS" refused "$THREE" <<<"$elsewhere" || fail "the watcher's keys were taken"
sleep 0.5
tm send-keys -t friend -l FREUND
tm send-keys -t friend Enter
tm send-keys -t friend -l BERND
wait_for "BERND"
! shows ZUSCHAUER || fail "the watcher's keys reached the game"
wait_until view_shows watcher "BERND"
wait_until same_screen watcher game

# Connections without a valid token, on the second node, are closed; one that
# asks for the evening again and again and reads nothing is dropped. The game
# and its guests go on.
/usr/bin/python3 "$GUESTS" silent "$TWO" "$(port two.websocket)" || fail "a connection without a token stayed"
as "$WATCHER" /usr/bin/python3 "$GUESTS" stalled "$TWO" <<<"$elsewhere" || fail "a guest that reads nothing stayed"
grep -qF "Slow Consumer Detected" "$WORK/nats/two.log" || fail "the server did not drop the guest that reads nothing"
tm send-keys -t friend -l X
wait_for "BERNDX"
wait_until same_screen friend game
wait_until same_screen watcher game

# The host's bridge ends (found by its channel, which names this test's
# directory); host-game starts it again, the game sends its record anew, and
# every copy goes on following with no byte twice.
bridge() { pgrep -f -- "host.mjs --channel $PRIVATE/duo.game"; }
first="$(bridge)"
kill "$first"
again() { local now; now="$(bridge)" && [ "$now" != "$first" ]; }
wait_until again
sleep 1
tm send-keys -t friend -l Y
wait_for "BERNDXY"
wait_until same_screen friend game
wait_until same_screen watcher game

# A link that is not one, or whose token the server does not take: one line each.
bad="${elsewhere%token=*}token=$(printf 'A%.0s' {1..43})"
for given in "nats://127.0.0.1:$THREE/?game=duo" "https://example.org/" "$bad"; do
  status=0
  as "$WATCHER" env ZIRBELOT_DISPLAY=window "$JOIN_GAME" --link --game "$WORK/repo/zirbelot" <<<"$given" >"$WORK/out" 2>&1 || status=$?
  [ "$status" = 1 ] && [ "$(wc -l <"$WORK/out")" = 1 ] && grep -q '^join-game: ' "$WORK/out" ||
    fail "join-game --link took: $given (status $status, $(cat "$WORK/out"))"
  ! grep -qF AAAAAAAAAA "$WORK/out" || fail "join-game showed the token"
done

# Esc ends the game for all; the join files go.
ended_for_all friend watcher
within 10 test ! -e "$SHARED/duo.join" || fail "the group's join file outlived the game"
[ ! -e "$PRIVATE/duo.join" ] || fail "the host's join file outlived the game"
echo "host game nats: ok"
