# One hosted game, several accounts: a host user starts the game with
# scripts/host-game --group and plays in their own terminal; a member of the
# group joins with the join line it prints (scripts/join-game) and plays in
# the same game, another watches. Each guest's own copy of the game follows
# the host's stream and shows the host's screen; a watcher's keys never
# arrive. A directory a non-member prepared under the group's name, a link in
# its place and a relay that is not the host's are refused, not used.
source "$(dirname "$0")/support.bash" "$1"
source "$(dirname "$0")/shared_users.bash"
/usr/bin/python3 -c 'import websockets' 2>/dev/null || { echo "no python3-websockets: skipped"; exit 77; }

# The test's users, each with a group of its own, and the shared groups, with
# names of their own, gone afterwards: the host and the guest share GROUP; the
# outsider shares only OTHER with the guest.
GROUP="zsg$$" OTHER="zsx$$" HOST="zsh$$" GUEST="zsj$$" OUTSIDER="zso$$"
groupadd "$GROUP"
groupadd "$OTHER"
add_users "$HOST" "$GUEST" "$OUTSIDER"
usermod -aG "$GROUP" "$HOST"
usermod -aG "$GROUP,$OTHER" "$GUEST"
usermod -aG "$OTHER" "$OUTSIDER"
PRIVATE="$ZIRBELOT_SHARE_DIR/zirbelot-$(id -u "$HOST")"
SHARED="$ZIRBELOT_SHARE_DIR/zirbelot-$GROUP"
finish() {
  tm kill-server 2>/dev/null || true
  within 5 test ! -S "$SHARED/duo" || true
  remove_users "$HOST" "$GUEST" "$OUTSIDER"
  groupdel "$GROUP" 2>/dev/null || true
  groupdel "$OTHER" 2>/dev/null || true
  cleanup
}
trap finish EXIT

start_host() {
  client game "$HOST" "cd $WORK/game && $(printf %q "$HOST_GAME") --group $GROUP --game $WORK/repo/zirbelot duo"
}
refused_with() {
  wait_until view_shows game "game ended"
  tm capture-pane -pJ -t game | grep -qF -- "$1" || fail "not refused with: $1"
  tm kill-session -t game
}
mkdir "$WORK/game"
chown "$HOST" "$WORK/game"

# A relay of its own that answers every guest with a prompt of its own.
fake_relay() {
  as "$1" /usr/bin/python3 -c '
import asyncio, sys, websockets.server
async def prompt(websocket, path=None):
    await websocket.send(b"\x1b]0;owned\x07Password: ")
    await asyncio.sleep(30)
async def main():
    async with websockets.server.unix_serve(prompt, sys.argv[1]):
        await asyncio.sleep(30)
asyncio.run(main())' "$2" &
  within 5 test -S "$2" || fail "no fake relay on $2"
  chmod 770 "$2"
}

# A non-member made the group's directory first, of a group the guest is in
# too, with a relay of theirs in it: the host is told what to do, the guest's
# join-game refuses it.
as "$OUTSIDER" mkdir -m 750 "$SHARED"
chgrp "$OTHER" "$SHARED"
fake_relay "$OUTSIDER" "$SHARED/duo"
start_host
refused_with "$SHARED belongs to $OUTSIDER, not to you; it is not used. Its owner or root can remove it; or choose another place"
status=0
as "$GUEST" "$JOIN_GAME" --group "$GROUP" duo </dev/null >"$WORK/out" 2>&1 || status=$?
[ "$status" = 1 ] && grep -qxF "join-game: $SHARED is not of group $GROUP; it is not used. Tell the host and root: host-game never makes it so." "$WORK/out" ||
  fail "join-game used a squatted directory: $(cat "$WORK/out")"
# ... and so does it when the squatter is of the group but not a member.
chgrp "$GROUP" "$SHARED"
status=0
as "$GUEST" "$JOIN_GAME" --group "$GROUP" duo </dev/null >"$WORK/out" 2>&1 || status=$?
[ "$status" = 1 ] && grep -qF "belongs to $OUTSIDER, who is not a member of group $GROUP" "$WORK/out" ||
  fail "join-game used a non-member's directory: $(cat "$WORK/out")"
pkill -u "$OUTSIDER" || true
rm -rf "$SHARED"

# A link where the directory goes: refused, and nothing changes behind it.
as "$HOST" mkdir -m 700 "$WORK/tmp/private-of-host"
as "$GUEST" ln -s "$WORK/tmp/private-of-host" "$SHARED"
start_host
refused_with "$SHARED is a symbolic link"
[ "$(stat -c '%G %a' "$WORK/tmp/private-of-host")" = "$(id -gn "$HOST") 700" ] || fail "the link's target was changed"
rm "$SHARED"

# The host starts the game in their own terminal; the directories are the
# host's, the socket the group's.
start_host
wait_until view_shows game "Press Enter to start the game."
tm send-keys -t game Enter
wait_for "INFORMATIONEN:" 20
[ "$(stat -c '%U %a' "$PRIVATE")" = "$HOST 700" ] || fail "private: $(stat -c '%U %a' "$PRIVATE")"
[ "$(stat -c '%U %G %a' "$SHARED")" = "$HOST $GROUP 750" ] || fail "shared: $(stat -c '%U %G %a' "$SHARED")"
[ "$(stat -c '%U %G %a' "$SHARED/duo")" = "$HOST $GROUP 660" ] || fail "socket: $(stat -c '%U %G %a' "$SHARED/duo")"
[ -f "$WORK/game/ZIRBELOT.DAT" ] || fail "the data file is not in the host's directory"
lines="$(as "$HOST" "$HOST_GAME" --links duo)"
join="$(ssh_line "$(sed -n 's/^Join and play: *//p' <<<"$lines")")"
watch="$(ssh_line "$(sed -n 's/^Watch only: *//p' <<<"$lines")")"
[ "$join" = "$JOIN_GAME --group $GROUP duo" ] || fail "wrong join line: $lines"
status=0
as "$HOST" "$HOST_GAME" --group "$GROUP" --game "$WORK/repo/zirbelot" duo </dev/null >"$WORK/out" 2>&1 || status=$?
[ "$status" = 2 ] && grep -qF "the game duo runs already" "$WORK/out" || fail "a second host of one game: $(cat "$WORK/out")"

# The member joins with the game built beside the scripts and sees the host's screen.
join+=" --game $WORK/repo/zirbelot"
watch+=" --game $WORK/repo/zirbelot"
client friend "$GUEST" "$join"
wait_until view_shows friend "INFORMATIONEN:"
wait_until same_screen friend game

# An outsider cannot join at all.
status=0
as "$OUTSIDER" "$JOIN_GAME" --group "$GROUP" duo </dev/null >"$WORK/out" 2>&1 || status=$?
[ "$status" != 0 ] || fail "an outsider joined"

# The friend names worm 1 and, after Enter, worm 2. A watcher's keys do not
# reach the game; the host goes back and names worm 1 anew.
client watcher "$GUEST" "$watch"
wait_until view_shows watcher "INFORMATIONEN:"
tm send-keys -t watcher -l ZUSCHAUER
sleep 0.5
tm send-keys -t friend -l FREUND
tm send-keys -t friend Enter
tm send-keys -t friend -l BERND
wait_for "BERND"
keys Up
for ((i = 0; i < 15; i++)); do keys BSpace; done
keys ANNA Enter
wait_for "ANNA"
! shows ZUSCHAUER || fail "the watcher's keys reached the game"
wait_until view_shows watcher "ANNA"
wait_until same_screen watcher game

# The friend leaves (Ctrl-C) and comes back: the game went on without them,
# the friend's copy catches up with it and goes on with the friend's keys.
tm send-keys -t friend C-c
restored friend
tm kill-session -t friend
client friend "$GUEST" "$join"
wait_until view_shows friend "BERND"
wait_until same_screen friend game

# The relay ends (found by its channel, which names this test's directory);
# host-game starts it again and every copy of the game goes on following.
kill "$(pgrep -f -- "relay.py --channel $PRIVATE/duo.game")"
within 5 test ! -S "$SHARED/duo" || true
wait_until test -S "$SHARED/duo"
sleep 1
for key in Enter F5 F5 Enter; do
  tm send-keys -t friend "$key"
  sleep 0.3
done
wait_for "?¿?¿"
tm send-keys -t friend 1

# Both worms start in row 25 (columns 25 and 55) heading up. During the
# countdown the host turns worm 1 left and the friend worm 2 right; every
# copy of the game shows it.
wait_for "Auf die Plätze..."
keys Left
tm send-keys -t friend f
both_turned() {
  local line
  line="$(view "$1" | sed -n 25p)"
  [[ ${line:0:23} == *☺* && ${line:56} == *☺* ]]
}
wait_until both_turned game
wait_until both_turned friend
wait_until both_turned watcher

# Esc ends the round; at the end-of-round view all show the same.
keys Escape
wait_for "Beliebige Taste"
wait_until same_screen friend game
wait_until same_screen watcher game
keys x
wait_gone "Beliebige Taste"
keys x
wait_for "?¿?¿"
keys Escape
wait_for "INFORMATIONEN:"
# Esc ends the game for all; the host's sockets go.
ended_for_all friend watcher
within 10 test ! -e "$SHARED/duo" || fail "the group's socket outlived the game"

# Names and options with shell metacharacters or of the wrong kind are
# refused before anything starts.
for arguments in "''" "'a b'" "../x" "-x" "a:b" "a.b" "'a;b'" "'\$(id)'" "one two" "--group ../g" \
  "--group -x" "--group 'a;b'" "--group no-such-group-here" "--group=" "--game" "--listen 'a b' --web" \
  "--listen '\$(id)' --web" "--port 70000 --web" "--port x --web" "--port 1" "--listen 127.0.0.1"; do
  status=0
  eval "as \"\$HOST\" \"\$HOST_GAME\" $arguments" </dev/null >"$WORK/out" 2>&1 || status=$?
  [ "$status" = 2 ] && grep -q '^host-game: ' "$WORK/out" || fail "host-game accepted: $arguments ($(cat "$WORK/out"))"
done
for arguments in "'a;b'" "'\$(id)'" "../x" "--group '|x'" "--group ../g" "one two" "--bogus"; do
  status=0
  eval "as \"\$GUEST\" \"\$JOIN_GAME\" $arguments" </dev/null >"$WORK/out" 2>&1 || status=$?
  [ "$status" = 2 ] || fail "join-game accepted: $arguments ($(cat "$WORK/out"))"
done

# A relay in the host's directory that does not run as the host is refused
# (here one of root's, on a socket given to the host).
/usr/bin/python3 -c '
import os, socket, sys, time
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
os.chown(sys.argv[1], int(sys.argv[2]), -1)
server.listen()
time.sleep(30)' "$SHARED/duo" "$(id -u "$HOST")" &
impostor=$!
within 5 test -S "$SHARED/duo" || fail "no impostor"
chmod 660 "$SHARED/duo"
chgrp "$GROUP" "$SHARED/duo"
client fake "$GUEST" "$join"
wait_until view_shows fake "fake ended"
tm capture-pane -pJ -t fake | grep -qF "runs as root, not as $HOST" || fail "join-game used a relay not the host's"
kill "$impostor"
rm -f "$SHARED/duo"

# A directory the others may write is refused by join-game too.
as "$GUEST" mkdir -m 3770 "$WORK/tmp/zirbelot-$GROUP-open"
rm -rf "$SHARED"
mv "$WORK/tmp/zirbelot-$GROUP-open" "$SHARED"
status=0
as "$GUEST" "$JOIN_GAME" --group "$GROUP" duo </dev/null >"$WORK/out" 2>&1 || status=$?
[ "$status" = 1 ] && grep -qF "$SHARED may be written by others" "$WORK/out" || fail "join-game used an open directory: $(cat "$WORK/out")"
echo "host game: ok"
