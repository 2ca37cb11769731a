# One hosted game, several accounts: a host user starts the game with
# scripts/host-game --group, a member of the group joins with the join line it
# prints (scripts/join-game) and plays, another watches. Each is a terminal of
# its own (a pane of the test's tmux server) running as that user. Nobody who
# joins can do more than play or watch: tmux's prefix, command prompt,
# run-shell and new-window run nothing through any socket a guest can reach,
# and a directory or server a member prepared is refused, not used.
source "$(dirname "$0")/support.bash" "$1"
[ "$(id -u)" = 0 ] || { echo "making the test's users needs root: skipped"; exit 77; }
for tool in useradd groupadd userdel groupdel runuser; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
/usr/bin/python3 -c 'import websockets' 2>/dev/null || { echo "no python3-websockets: skipped"; exit 77; }

# The scripts and the game in a copy every test user may read.
chmod 755 "$WORK"
mkdir "$WORK/repo"
cp -r "$(dirname "$0")/../../scripts" "$WORK/repo/"
cp "$GAME" "$WORK/repo/zirbelot"
HOST_GAME="$WORK/repo/scripts/host-game"
JOIN_GAME="$WORK/repo/scripts/join-game"
export TMUX_TMPDIR="$WORK/tmp"
mkdir -m 1777 "$TMUX_TMPDIR" "$WORK/home"
mkdir -m 777 "$WORK/ran"

# The test's users, each with a group of its own, and the shared group, with
# names of their own, gone afterwards.
GROUP="zsg$$" HOST="zsh$$" GUEST="zsj$$" OUTSIDER="zso$$"
groupadd "$GROUP"
for user in "$HOST" "$GUEST" "$OUTSIDER"; do
  useradd -M -U -d "$WORK/home" -s /bin/bash "$user"
done
usermod -aG "$GROUP" "$HOST"
usermod -aG "$GROUP" "$GUEST"
PRIVATE="$TMUX_TMPDIR/zirbelot-$(id -u "$HOST")"
SHARED="$TMUX_TMPDIR/zirbelot-$GROUP"
hosted() { tmux -u -f /dev/null -S "$PRIVATE/duo.tmux" "$@"; }
finish() {
  hosted kill-server 2>/dev/null || true
  tm kill-server 2>/dev/null || true
  within 5 test ! -S "$SHARED/duo" || true
  for user in "$HOST" "$GUEST" "$OUTSIDER"; do userdel "$user" 2>/dev/null || true; groupdel "$user" 2>/dev/null || true; done
  groupdel "$GROUP" 2>/dev/null || true
  cleanup
}
trap finish EXIT

# as USER COMMAND...: runs as USER with the environment a login would give.
as() {
  local user=$1
  shift
  runuser -u "$user" -- env -i PATH="$PATH" LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color \
    HOME="$WORK/home" TMUX_TMPDIR="$TMUX_TMPDIR" ZIRBELOT_SEED=1 SDL_AUDIODRIVER=dummy "$@"
}
as_line() { printf 'runuser -u %q -- env -i PATH=%q LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color HOME=%q TMUX_TMPDIR=%q ZIRBELOT_SEED=1 SDL_AUDIODRIVER=dummy ' \
  "$1" "$PATH" "$WORK/home" "$TMUX_TMPDIR"; }

view() { tm capture-pane -p -t "$1"; }
wait_until() { within 10 "$@" || fail "never came true: $*"; }
view_shows() { view "$1" | grep -qF -- "$2"; }
guests_are() { [ "$(hosted list-clients | wc -l)" = "$1" ]; }

# client SESSION USER COMMAND-LINE [ROWS]: a terminal of its own (80 x 50)
# where USER runs it; afterwards it tells whether the terminal's modes are
# those from before.
client() {
  cat >"$WORK/$1.sh" <<SCRIPT
saved=\$(stty -g)
$(as_line "$2") sh -c $(printf %q "$3")
echo "$1 ended"
[ "\$saved" = "\$(stty -g)" ] && echo "$1 has its modes back"
exec sleep 600
SCRIPT
  tm new -d -s "$1" -x 80 -y "${4:-50}" "bash $WORK/$1.sh"
}
# restored SESSION: the terminal is as it was: modes, main screen, cursor on.
restored() {
  wait_until view_shows "$1" "$1 has its modes back"
  [ "$(tm display -p -t "$1" '#{alternate_on} #{cursor_flag}')" = "0 1" ] || fail "$1's terminal is not restored"
}

# ssh_line COMMAND-LINE: the part after "ssh -t HOST", as the remote shell runs it.
ssh_line() {
  local words
  eval "words=($1)"
  [ "${words[0]} ${words[1]}" = "ssh -t" ] || fail "not an ssh line: $1"
  echo "${words[*]:3}"
}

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

# A member prepared the group's directory with a tmux server of their own in
# it: refused, and the host attaches to nothing of theirs.
as "$GUEST" mkdir -m 750 "$SHARED"
as "$GUEST" tmux -f /dev/null -S "$SHARED/duo" new -d sleep 600
start_host
refused_with "$SHARED belongs to $GUEST, not to you"
[ -z "$(as "$GUEST" tmux -S "$SHARED/duo" list-clients)" ] || fail "the host attached to the member's server"
as "$GUEST" tmux -S "$SHARED/duo" kill-server
rm -rf "$SHARED"

# A link where the directory goes: refused, and nothing changes behind it.
as "$HOST" mkdir -m 700 "$WORK/tmp/private-of-host"
as "$GUEST" ln -s "$WORK/tmp/private-of-host" "$SHARED"
start_host
refused_with "$SHARED is a symbolic link"
[ "$(stat -c '%G %a' "$WORK/tmp/private-of-host")" = "$(id -gn "$HOST") 700" ] || fail "the link's target was changed"
rm "$SHARED"

# The host starts the game; the directories are the host's, the socket the group's.
start_host
wait_for "INFORMATIONEN:" 20
[ "$(stat -c '%U %a' "$PRIVATE")" = "$HOST 700" ] || fail "private: $(stat -c '%U %a' "$PRIVATE")"
[ "$(stat -c '%U %G %a' "$SHARED")" = "$HOST $GROUP 750" ] || fail "shared: $(stat -c '%U %G %a' "$SHARED")"
[ "$(stat -c '%U %G %a' "$SHARED/duo")" = "$HOST $GROUP 660" ] || fail "socket: $(stat -c '%U %G %a' "$SHARED/duo")"
[ -f "$WORK/game/ZIRBELOT.DAT" ] || fail "the data file is not in the host's directory"
[ "$(hosted show -gv status)" = off ] || fail "the status line is on"
[ "$(hosted show -sv escape-time)" = 10 ] || fail "escape-time is not short"
[ "$(hosted show -gv mouse)" = off ] || fail "the mouse is on"
[ "$(hosted show -gv prefix)" = None ] || fail "the session has a prefix key"
[ -z "$(hosted list-keys)" ] || fail "the session has key bindings"
lines="$(as "$HOST" "$HOST_GAME" --links duo)"
join="$(ssh_line "$(sed -n 's/^Join and play: *//p' <<<"$lines")")"
watch="$(ssh_line "$(sed -n 's/^Watch only: *//p' <<<"$lines")")"
[ "$join" = "$JOIN_GAME --group $GROUP duo" ] || fail "wrong join line: $lines"

# The member joins; what tmux would take as commands reaches only the game.
client friend "$GUEST" "$join"
wait_until guests_are 2
wait_until view_shows friend "INFORMATIONEN:"
for attempt in "C-b :" "C-b c" "C-b %" "C-b d" "C-b t"; do
  read -r -a presses <<<"$attempt"
  tm send-keys -t friend "${presses[@]}"
done
tm send-keys -t friend -l "run-shell 'touch $WORK/ran/prompt'"
tm send-keys -t friend Enter
sleep 0.5
# Every socket the member can name: the host's tmux socket and the server's
# (which speaks no tmux: a client there waits until it is cut off).
for socket in "$PRIVATE/duo.tmux" "$PRIVATE/duo.sock" "$SHARED/duo"; do
  for command in "run-shell 'touch $WORK/ran/run-shell'" "new-window -d 'touch $WORK/ran/new-window'" attach; do
    eval "as \"\$GUEST\" timeout 3 tmux -S \"\$socket\" $command" </dev/null >/dev/null 2>&1 || true
  done
done
sleep 0.5
[ -z "$(ls "$WORK/ran")" ] || fail "a guest ran a tmux command: $(ls "$WORK/ran")"
[ "$(hosted list-windows | wc -l)" = 1 ] || fail "a guest opened a window"
wait_until guests_are 2
view_shows friend "INFORMATIONEN:" || fail "the friend was detached"

# An outsider cannot join at all.
status=0
as "$OUTSIDER" "$JOIN_GAME" --group "$GROUP" duo </dev/null >"$WORK/out" 2>&1 || status=$?
[ "$status" != 0 ] || fail "an outsider joined"

# What the friend typed is worm 1's name now, and its Enter went on to
# worm 2. A watcher's keys do not reach the game; the friend names worm 2,
# the host goes back and names worm 1.
client watcher "$GUEST" "$watch"
wait_until guests_are 3
wait_until view_shows watcher "INFORMATIONEN:"
tm send-keys -t watcher -l ZUSCHAUER
sleep 0.5
tm send-keys -t friend -l BERND
wait_for "BERND"
keys Up
for ((i = 0; i < 15; i++)); do keys BSpace; done
keys ANNA Enter
wait_for "ANNA"
! shows ZUSCHAUER || fail "the watcher's keys reached the game"
wait_until view_shows watcher "ANNA"

# A smaller terminal makes every player wait with the notice; when it leaves
# the window grows back and the game shows again.
client small "$GUEST" "$join" 30
wait_until guests_are 4
wait_for "Bitte vergrößern Sie es."
wait_until view_shows friend "Bitte vergrößern Sie es."
tm kill-session -t small
wait_until guests_are 3
wait_for "INFORMATIONEN:"
[ "$(hosted display -p -t =duo: '#{window_height}')" = 50 ] || fail "the window did not grow back"
# A watcher's small terminal makes nobody wait.
client peek "$GUEST" "$watch" 30
wait_until guests_are 4
wait_until view_shows peek "Version 1.00"
! shows "Bitte vergrößern Sie es." || fail "a watcher's terminal shrank the game"
tm kill-session -t peek
wait_until guests_are 3

# The friend leaves (Ctrl-\) and comes back; the game goes on with the
# friend's keys: worm 3 switched off, level 1.
tm send-keys -t friend 'C-\'
restored friend
wait_until guests_are 2
tm kill-session -t friend
client friend "$GUEST" "$join"
wait_until guests_are 3
wait_until view_shows friend "BERND"
for key in Enter F5 F5 Enter; do
  tm send-keys -t friend "$key"
  sleep 0.3
done
wait_for "?¿?¿"
tm send-keys -t friend 1

# Both worms start in row 25 (columns 25 and 55) heading up. During the
# countdown the host turns worm 1 left and the friend worm 2 right.
wait_for "Auf die Plätze..."
keys Left
tm send-keys -t friend f
both_turned() {
  local line
  line="$(row 25)"
  [[ ${line:0:23} == *☺* && ${line:56} == *☺* ]]
}
wait_until both_turned

# Esc ends the round; through the results back to the settings, where Esc
# ends the game: every guest sees the farewell, and the host's files go.
keys Escape
wait_for "Beliebige Taste"
keys x
wait_gone "Beliebige Taste"
keys x
wait_for "?¿?¿"
keys Escape
wait_for "INFORMATIONEN:"
keys Escape
for terminal in friend watcher; do
  restored "$terminal"
  view_shows "$terminal" "Bis bald" || fail "the $terminal saw no farewell"
done
wait_until view_shows game "game ended"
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
[ ! -e "$PRIVATE/duo.tmux" ] || ! hosted has-session 2>/dev/null || fail "a refused call started a game"

# A host's terminal smaller than the game, and a machine without tmux.
client tiny "$HOST" "$(printf %q "$HOST_GAME") --game $WORK/repo/zirbelot tiny; echo status \$?" 20
wait_until view_shows tiny "status 2"
tm capture-pane -pJ -t tiny | grep -qF "at least 80 x 25, this one has 80 x 20" || fail "no message on a small terminal"
mkdir "$WORK/no-tmux"
status=0
as "$HOST" env PATH="$WORK/no-tmux" "$BASH" "$HOST_GAME" </dev/null >"$WORK/out" 2>&1 || status=$?
[ "$status" = 2 ] && grep -qF "tmux is not installed" "$WORK/out" || fail "without tmux: $(cat "$WORK/out")"

# A server in the host's directory that does not run as the host is refused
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
tm capture-pane -pJ -t fake | grep -qF "runs as root, not as $HOST" || fail "join-game used a server not the host's"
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
