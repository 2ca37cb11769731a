# The files that settings name (record, trace, replay and its dump) are
# placed as the data file is: another user's link in a shared directory, or
# the link of a shared directory's owner that leads to the runner's own file,
# is not followed; a FIFO or a device is not opened (a FIFO would hang the
# start). Each is refused before the terminal is taken, exit code 2 and one
# line naming the setting and why, and what the link leads to stays as it
# was. The runner's own links, root's links, and links in a directory only
# the runner may write are followed as before; a file with other names is
# emptied through a new file, so the other names keep their bytes. Runs as
# root, which makes a second user for the planted links.
source "$(dirname "$0")/support.bash" "$1"
[ "$(id -u)" -eq 0 ] || { echo "skipped: needs root"; exit 77; }
command -v useradd >/dev/null && command -v setpriv >/dev/null || { echo "skipped: useradd or setpriv is missing"; exit 77; }

PLANTER="zirbelot-plant-$$"
useradd --no-create-home --user-group --shell /usr/sbin/nologin "$PLANTER"
trap 'userdel "$PLANTER" 2>/dev/null || true; groupdel "$PLANTER" 2>/dev/null || true; cleanup' EXIT
as_planter() { setpriv --reuid="$PLANTER" --regid="$PLANTER" --clear-groups "$@"; }

chmod 755 "$WORK"
mkdir -m 1777 "$WORK/tmp"              # like /tmp, root's
mkdir "$WORK/theirs"                    # a shared directory of the planter's
chown "$PLANTER:$PLANTER" "$WORK/theirs"
chmod 1777 "$WORK/theirs"
mkdir -m 700 "$WORK/home"
printf 'export PATH\n' >"$WORK/home/.bashrc"
touch -d 2001-01-01 "$WORK/home/.bashrc"
secret() { stat -c '%i %s %Y' "$WORK/home/.bashrc"; }
before="$(secret)"

# A record to replay, for the dump.
GAME_ENV="ZIRBELOT_RECORD=$WORK/game.rec" start_game 80 50
wait_for "INFORMATIONEN:"
keys Escape
expect_restored 0
end_game

# recorded FILE: FILE holds a record now.
recorded() { [ "$(head -c 7 "$1")" = ZIRBREC ]; }

# run SETTING=PATH...: the game without a terminal (exit code 3 once the
# settings pass), stopped after 10 s; its status.
run() {
  local status=0
  (cd "$WORK" && env "$@" timeout 10 setsid -w "$GAME" </dev/null >"$WORK/out" 2>"$WORK/err") || status=$?
  echo "$status"
}

# refused SETTING=PATH WHY [MORE SETTINGS]: exit code 2 and one line naming
# the setting and WHY; a replay is read, the others written.
refused() {
  local setting="$1" why="$2"
  shift 2
  local status takes="a file that can be written"
  [ "${setting%%=*}" = ZIRBELOT_REPLAY ] && takes="a game record that can be read"
  status="$(run "$@" "$setting")"
  [ "$status" = 2 ] || fail "exit status $status for $setting"
  [ "$(cat "$WORK/err")" = "zirbelot: $setting: takes $takes ($why)" ] ||
    fail "for $setting: $(cat "$WORK/err")"
}

REPLAY=(ZIRBELOT_REPLAY="$WORK/game.rec" ZIRBELOT_REPLAY_HEADLESS=1)
for dir in tmp theirs; do
  as_planter ln -s "$WORK/home/.bashrc" "$WORK/$dir/x"
  refused "ZIRBELOT_RECORD=$WORK/$dir/x" "a link of another user, which is not followed"
  refused "ZIRBELOT_TRACE=$WORK/$dir/x" "a link of another user, which is not followed"
  refused "ZIRBELOT_REPLAY_DUMP=$WORK/$dir/x" "a link of another user, which is not followed" "${REPLAY[@]}"
  refused "ZIRBELOT_REPLAY=$WORK/$dir/x" "a link of another user, which is not followed" ZIRBELOT_REPLAY_HEADLESS=1
  [ "$(secret)" = "$before" ] || fail "the planted link in $dir reached the file"
  [ "$(cat "$WORK/home/.bashrc")" = "export PATH" ] || fail "the file changed through $dir"
done

as_planter mkfifo "$WORK/tmp/fifo"
mknod "$WORK/tmp/dev" c 1 3 || { echo "skipped: mknod is not allowed here"; exit 77; }
for path in "$WORK/tmp/fifo" "$WORK/tmp/dev" /dev/null; do
  refused "ZIRBELOT_RECORD=$path" "not a regular file"
  refused "ZIRBELOT_TRACE=$path" "not a regular file"
  refused "ZIRBELOT_REPLAY_DUMP=$path" "not a regular file" "${REPLAY[@]}"
  refused "ZIRBELOT_REPLAY=$path" "not a regular file" ZIRBELOT_REPLAY_HEADLESS=1
done
[ -p "$WORK/tmp/fifo" ] && [ -c "$WORK/tmp/dev" ] || fail "the FIFO or the device was replaced"

# What users rely on: their own link in a shared directory, and another
# user's link in a directory only the runner may write.
ln -s "$WORK/home/.bashrc" "$WORK/tmp/own"
[ "$(run "ZIRBELOT_RECORD=$WORK/tmp/own")" = 3 ] || fail "the runner's own link was refused: $(cat "$WORK/err")"
[ -L "$WORK/tmp/own" ] && recorded "$WORK/home/.bashrc" || fail "the runner's own link was not followed"
printf 'export PATH\n' >"$WORK/home/.bashrc"
ln -s .bashrc "$WORK/home/link"
chown -h "$PLANTER:$PLANTER" "$WORK/home/link"
[ "$(run "ZIRBELOT_RECORD=$WORK/home/link")" = 3 ] || fail "a link in the runner's directory was refused: $(cat "$WORK/err")"
recorded "$WORK/home/.bashrc" || fail "a link in the runner's directory was not followed"
# Root's links (/dev/stdout) lead to another user's own file.
status=0
(cd "$WORK/theirs" && as_planter env ZIRBELOT_RECORD=/dev/stdout \
  sh -c 'exec setsid -w "$0" </dev/null >out.rec 2>err' "$GAME") || status=$?
[ "$status" = 3 ] && recorded "$WORK/theirs/out.rec" || fail "/dev/stdout was refused to another user: $(cat "$WORK/theirs/err")"

# A record file with another name: that name keeps its bytes.
printf 'an old record\n' >"$WORK/old.rec"
ln "$WORK/old.rec" "$WORK/other-name"
[ "$(run "ZIRBELOT_RECORD=$WORK/old.rec")" = 3 ] || fail "the record was refused: $(cat "$WORK/err")"
[ "$(cat "$WORK/other-name")" = "an old record" ] || fail "the other name lost its bytes"
recorded "$WORK/old.rec" || fail "the record was not written"
echo ok
