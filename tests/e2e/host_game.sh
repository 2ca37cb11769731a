# One hosted game, several terminals: scripts/host-game starts the game in a
# shared tmux session; each player is a tmux client in a terminal of its own
# (a pane of the outer test server) that attaches the way the printed join
# line says. Both players steer their own worm, a read-only watcher's keys
# change nothing, a smaller terminal makes everyone wait and leaving gives the
# game its size back, and a player who left can come back.
source "$(dirname "$0")/support.bash" "$1"
HOST_GAME="$(realpath "$(dirname "$0")/../../scripts/host-game")"

# Every tmux server of this test lives in the work directory, also the hosted
# one on the "default" socket, and reads no tmux configuration of the user's.
export TMUX_TMPDIR="$WORK/tmux" HOME="$WORK/home"
mkdir -p "$TMUX_TMPDIR" "$HOME"
hosted() { tmux -L default "$@"; }
GROUP="$(id -gn)"
SHARED="$TMUX_TMPDIR/zirbelot-$GROUP/band"
trap 'hosted kill-server 2>/dev/null || true; tmux -S "$SHARED" kill-server 2>/dev/null || true; cleanup' EXIT

view() { tm capture-pane -p -t "$1"; }
clients() { hosted list-clients -t =duo -F '#{client_tty}' | wc -l; }

# client SESSION COLUMNS ROWS COMMAND: a terminal of its own running COMMAND.
client() {
  local session=$1 columns=$2 rows=$3
  printf '%s\nexec sleep 600\n' "$4" >"$WORK/$session.sh"
  tm new -d -s "$session" -x "$columns" -y "$rows" "bash $WORK/$session.sh"
}

# ssh_line COMMAND-LINE: runs the part after "ssh -t HOST" as the remote shell
# would, in a terminal outside any tmux.
ssh_line() {
  local words
  eval "words=($1)"
  [ "${words[0]} ${words[1]}" = "ssh -t" ] || fail "not an ssh line: $1"
  printf 'unset TMUX; exec sh -c %q' "${words[*]:3}"
}

# wait_until CONDITION...: polls a command for up to ten seconds.
wait_until() { within 10 "$@" || fail "never came true: $*"; }
view_shows() { view "$1" | grep -qF -- "$2"; }
clients_are() { [ "$(clients)" = "$1" ]; }

# The host starts the game in its own terminal and is attached to it.
mkdir "$WORK/game"
client game 80 50 "cd $(printf %q "$WORK/game") && $(printf %q "$HOST_GAME") --game $(printf %q "$GAME") duo"
wait_for "INFORMATIONEN:" 20
[ "$(hosted show -v -t =duo: status)" = off ] || fail "the status line is on"
[ "$(hosted show -sv escape-time)" = 10 ] || fail "escape-time is not short"
[ -f "$WORK/game/ZIRBELOT.DAT" ] || fail "the data file is not in the host's directory"

# Without a terminal the script only prints how to join and watch.
lines="$("$HOST_GAME" duo </dev/null)"
join="$(grep '^Join and play:' <<<"$lines" | sed 's/^Join and play: *//')"
watch="$(grep '^Watch only:' <<<"$lines" | sed 's/^Watch only: *//')"
[[ $watch == *" attach -r -t duo" ]] || fail "the watch line is not read-only: $watch"
[ "$(hosted ls | wc -l)" = 1 ] || fail "a second session was started"

# A watcher's keys do not reach the game; the host's do.
client watcher 80 50 "$(ssh_line "$watch")"
wait_until clients_are 2
wait_until view_shows watcher "INFORMATIONEN:"
tm send-keys -t watcher -l ZUSCHAUER
sleep 0.5
keys ANNA Enter
wait_for "ANNA"
sleep 0.3
! shows ZUSCHAUER || fail "the watcher's keys reached the game"

# The friend runs the script too and joins the running game instead of
# starting a second one; the friend names worm 2.
client friend 80 50 "unset TMUX; cd $(printf %q "$WORK") && $(printf %q "$HOST_GAME") duo"
wait_until clients_are 3
[ "$(hosted ls | wc -l)" = 1 ] || fail "a second session was started"
tm send-keys -t friend -l BERND
wait_for "BERND"
wait_until view_shows friend "BERND"

# A smaller terminal makes every player wait with the notice; when it closes
# the window grows back and the game shows again.
client small 80 30 "$(ssh_line "$join")"
wait_until clients_are 4
wait_for "Bitte vergrößern Sie es."
wait_until view_shows friend "Bitte vergrößern Sie es."
tm kill-session -t small
wait_until clients_are 3
wait_for "INFORMATIONEN:"
[ "$(hosted display -p -t =duo: '#{window_height}')" = 50 ] || fail "the window did not grow back"

# The friend leaves and comes back with the join line; the game goes on with
# the friend's keys: worm 3 switched off, level 1.
hosted detach-client -t "$(tm display -p -t friend '#{pane_tty}')"
wait_until clients_are 2
tm kill-session -t friend
client friend 80 50 "$(ssh_line "$join")"
wait_until clients_are 3
wait_until view_shows friend "BERND"
tm send-keys -t friend Enter
sleep 0.3
tm send-keys -t friend F5
sleep 0.3
tm send-keys -t friend F5
sleep 0.3
tm send-keys -t friend Enter
wait_for "?¿?¿"
tm send-keys -t friend 1

# Both worms start in row 25 (columns 25 and 55) heading up. During the
# countdown the host turns worm 1 left and the friend worm 2 right: their
# heads show up in that row, left and right of where they started.
wait_for "Auf die Plätze..."
keys Left
tm send-keys -t friend f
both_turned() {
  local line
  line="$(row 25)"
  [[ ${line:0:23} == *☺* && ${line:56} == *☺* ]]
}
wait_until both_turned

# With --group the game has a socket of its own that only the group may use,
# and the join line names it.
lines="$("$HOST_GAME" --group "$GROUP" --game "$GAME" band </dev/null)"
grep -qxF "Join and play:  ssh -t $(hostname) tmux -S $SHARED attach -t band" <<<"$lines" ||
  fail "wrong join line for the group: $lines"
[ "$(stat -c '%G %a' "$SHARED")" = "$GROUP 660" ] || fail "socket: $(stat -c '%G %a' "$SHARED")"
[ "$(stat -c '%G %a' "$(dirname "$SHARED")")" = "$GROUP 3770" ] || fail "the socket's directory is not the group's"
join="$(grep '^Join and play:' <<<"$lines" | sed 's/^Join and play: *//')"
client member 80 50 "$(ssh_line "$join")"
wait_until view_shows member "INFORMATIONEN:"

# Arguments that are no names are refused before anything starts; so is a
# missing tmux.
for arguments in "''" "'a b'" "../x" "-x" "a:b" "a.b" "a b" "one two" "--group ../g" "--group -x" \
  "--group no-such-group-here" "--group=" "--game"; do
  status=0
  eval "\"\$HOST_GAME\" $arguments" </dev/null >"$WORK/out" 2>&1 || status=$?
  [ "$status" = 2 ] && grep -q '^host-game: ' "$WORK/out" || fail "accepted: $arguments ($(cat "$WORK/out"))"
done
[ "$(hosted ls | wc -l)" = 1 ] || fail "a refused call started a session"
client tiny 70 20 "unset TMUX; $(printf %q "$HOST_GAME") --game $(printf %q "$GAME") tiny; echo status \$?"
wait_until view_shows tiny "status 2"
tm capture-pane -pJ -t tiny | grep -qF "at least 80 x 25, this one has 70 x 20" || fail "no message on a small terminal"
! hosted has-session -t =tiny 2>/dev/null || fail "a game was started on a small terminal"
mkdir "$WORK/no-tmux"
status=0
PATH="$WORK/no-tmux" "$BASH" "$HOST_GAME" </dev/null >"$WORK/out" 2>&1 || status=$?
[ "$status" = 2 ] && grep -qF "tmux is not installed" "$WORK/out" || fail "without tmux: $(cat "$WORK/out")"
echo "host game: ok"
