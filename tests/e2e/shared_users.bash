# Shared by the tests of hosted games with users of their own (sourced after
# support.bash): the scripts and the game in a copy every test user may read,
# and terminals where those users run them.
[ "$(id -u)" = 0 ] || { echo "making the test's users needs root: skipped"; exit 77; }
for tool in useradd groupadd userdel groupdel runuser flock; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

# The scripts and the game in a copy every test user may read.
chmod 755 "$WORK"
mkdir "$WORK/repo"
cp -r "$(dirname "$0")/../../scripts" "$WORK/repo/"
cp "$GAME" "$WORK/repo/zirbelot"
HOST_GAME="$WORK/repo/scripts/host-game"
JOIN_GAME="$WORK/repo/scripts/join-game"
export ZIRBELOT_SHARE_DIR="$WORK/tmp"
mkdir -m 1777 "$ZIRBELOT_SHARE_DIR" "$WORK/home"

# add_users USER...: the test's users, each with a group of its own and the
# test's home; remove_users USER...: their processes, them and their groups
# gone (a user is removed only once nothing runs as them).
add_users() {
  local user
  for user in "$@"; do useradd -M -U -d "$WORK/home" -s /bin/bash "$user"; done
}
no_process() { ! pgrep -u "$1" >/dev/null; }
remove_users() {
  local user
  for user in "$@"; do pkill -u "$user" 2>/dev/null || true; done
  for user in "$@"; do
    within 5 no_process "$user" || { pkill -KILL -u "$user" 2>/dev/null || true; within 5 no_process "$user" || true; }
    userdel "$user" 2>/dev/null || true
    groupdel "$user" 2>/dev/null || true
  done
}

# as USER COMMAND...: runs as USER with the environment a login would give.
as() {
  local user=$1
  shift
  runuser -u "$user" -- env -i PATH="$PATH" LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color \
    HOME="$WORK/home" ZIRBELOT_SHARE_DIR="$ZIRBELOT_SHARE_DIR" ZIRBELOT_SEED=1 SDL_AUDIODRIVER=dummy "$@"
}
as_line() { printf 'runuser -u %q -- env -i PATH=%q LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color HOME=%q ZIRBELOT_SHARE_DIR=%q ZIRBELOT_SEED=1 SDL_AUDIODRIVER=dummy ' \
  "$1" "$PATH" "$WORK/home" "$ZIRBELOT_SHARE_DIR"; }

view() { tm capture-pane -p -t "$1"; }
wait_until() { within 10 "$@" || { [ "$1" != same_screen ] || diff <(view "$2") <(view "$3") >&2; fail "never came true: $*"; }; }
view_shows() { view "$1" | grep -qF -- "$2"; }
# same_screen A B: the two terminals show the same cells.
same_screen() { [ "$(view "$1")" = "$(view "$2")" ]; }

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

# ended_for_all TERMINAL...: Esc on the host's settings screen ends the game;
# every guest's terminal shows the farewell and is restored, the host's game
# ends, and no guest's copy wrote a file where it runs.
ended_for_all() {
  local terminal
  keys Escape
  for terminal in "$@"; do
    restored "$terminal"
    view_shows "$terminal" "Bis bald" || fail "the $terminal saw no farewell"
  done
  wait_until view_shows game "game ended"
  [ -z "$(find "$WORK/home" -mindepth 1 -print -quit)" ] || fail "a guest's copy wrote files: $(ls -A "$WORK/home")"
}
