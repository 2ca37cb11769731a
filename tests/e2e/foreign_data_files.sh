# What another user or root put under the name ZIRBELOT.DAT is never written,
# replaced or read out: a link that another user planted in a shared sticky
# directory, the link of a shared directory's owner to the runner's own file,
# a link to a device, a FIFO. The game, recording itself, shows the file-error
# box with code 5 and, after Esc, ends with exit code 5 and a line on stderr
# that says why; the thing, what it points to and a backup name laid ready
# stay as they were, and the record holds none of it. A menu start whose data
# directory another user made is refused with exit code 2. Runs as root,
# which makes a second user for the planted links and may make the device.
source "$(dirname "$0")/support.bash" "$1"
[ "$(id -u)" -eq 0 ] || { echo "skipped: needs root"; exit 77; }
command -v useradd >/dev/null && command -v setpriv >/dev/null || { echo "skipped: useradd or setpriv is missing"; exit 77; }

REAL="$GAME"
SHARED="$WORK/shared"
PLANTER="zirbelot-plant-$$"
useradd --no-create-home --user-group --shell /usr/sbin/nologin "$PLANTER"
trap 'userdel "$PLANTER" 2>/dev/null || true; groupdel "$PLANTER" 2>/dev/null || true; cleanup' EXIT
as_planter() { setpriv --reuid="$PLANTER" --regid="$PLANTER" --clear-groups "$@"; }

chmod 755 "$WORK"
mkdir -m 1777 "$SHARED"
mkdir -m 700 "$WORK/home"
printf 'the runner alone may read this\n' >"$WORK/home/secret.txt"
chmod 600 "$WORK/home/secret.txt"

# in_directory DIR: the game starts in DIR.
in_directory() {
  DIR="$1"
  cat >"$WORK/in-dir" <<SCRIPT
#!/bin/bash
cd "$1" && exec "$REAL" "\$@"
SCRIPT
  chmod 755 "$WORK/in-dir"
  GAME="$WORK/in-dir"
}
in_directory "$SHARED"

# refused WHAT WHY: the game in the directory shows the box with code 5 and
# ends with 5 after Esc, saying WHY on stderr.
refused() {
  GAME_ENV="ZIRBELOT_RECORD=$WORK/game.rec" GAME_REDIRECT="2>$WORK/err" start_game 80 50
  within 10 shows "DATEIFEHLER 5" || fail "no box with code 5 for $1"
  keys Escape
  expect_restored 5
  end_game
  [ "$(cat "$WORK/err")" = "zirbelot: Fehler mit $DIR/ZIRBELOT.DAT: $2" ] ||
    fail "for $1 stderr says: $(cat "$WORK/err")"
}
LINK_REFUSED="Link eines anderen Benutzers, ihm wird nicht gefolgt"
NOT_REGULAR="Keine gewöhnliche Datei"

# The planted link and an empty backup of the planter's, open to all.
as_planter ln -s "$WORK/home/secret.txt" "$SHARED/ZIRBELOT.DAT"
as_planter touch "$SHARED/ZIRBELOT.DAT.bak"
as_planter chmod 666 "$SHARED/ZIRBELOT.DAT.bak"
secret_before="$(stat -c '%i %s %a %Y' "$WORK/home/secret.txt")"
refused "the planted link" "$LINK_REFUSED"
[ "$(stat -c '%i %s %a %Y' "$WORK/home/secret.txt")" = "$secret_before" ] || fail "the secret was written"
[ "$(cat "$WORK/home/secret.txt")" = "the runner alone may read this" ] || fail "the secret changed"
[ ! -s "$SHARED/ZIRBELOT.DAT.bak" ] || fail "the secret's bytes went into the planter's backup"
grep -q "the runner alone" "$WORK/game.rec" && fail "the secret's bytes went into the record"
[ -L "$SHARED/ZIRBELOT.DAT" ] || fail "the link is gone"
rm -f "$SHARED/ZIRBELOT.DAT" "$SHARED/ZIRBELOT.DAT.bak"

# A shared directory of the planter's own, where the planter's link points at
# the runner's file; and the runner's own data directory that the planter
# made for a menu start (the planter's link inside would lead there too).
THEIRS="$WORK/theirs"
mkdir "$THEIRS"
chown "$PLANTER:$PLANTER" "$THEIRS"
chmod 1777 "$THEIRS"
as_planter ln -s "$WORK/home/secret.txt" "$THEIRS/ZIRBELOT.DAT"
in_directory "$THEIRS"
refused "the directory owner's link" "$LINK_REFUSED"
[ "$(stat -c '%i %s %a %Y' "$WORK/home/secret.txt")" = "$secret_before" ] || fail "the secret was written"
[ "$(ls "$THEIRS")" = ZIRBELOT.DAT ] || fail "new files in the directory: $(ls "$THEIRS")"
as_planter mkdir -m 777 "$THEIRS/zirbelot"
as_planter ln -s "$WORK/home/secret.txt" "$THEIRS/zirbelot/ZIRBELOT.DAT"
status=0
(cd "$WORK" && ZIRBELOT_DATA=xdg XDG_DATA_HOME="$THEIRS" setsid -w "$REAL" </dev/null >"$WORK/out" 2>"$WORK/err") || status=$?
[ "$status" = 2 ] || fail "exit status $status for a data directory of another user"
[ "$(cat "$WORK/err")" = "zirbelot: ZIRBELOT_DATA=xdg: the directory $THEIRS/zirbelot cannot be used (it belongs to another user)" ] ||
  fail "for the data directory of another user: $(cat "$WORK/err")"
[ "$(stat -c '%i %s %a %Y' "$WORK/home/secret.txt")" = "$secret_before" ] || fail "the secret was written"
in_directory "$SHARED"

# A link to a device like /dev/zero, and a FIFO, as root.
mknod "$SHARED/mydev" c 1 5 || { echo "skipped: mknod is not allowed here"; exit 77; }
ln -s mydev "$SHARED/ZIRBELOT.DAT"
refused "the link to a device" "$NOT_REGULAR"
[ -c "$SHARED/mydev" ] && [ "$(stat -c '%t,%T' "$SHARED/mydev")" = "1,5" ] || fail "the device was replaced"
rm -f "$SHARED/ZIRBELOT.DAT"

mkfifo "$SHARED/ZIRBELOT.DAT"
refused "the FIFO" "$NOT_REGULAR"
[ -p "$SHARED/ZIRBELOT.DAT" ] || fail "the FIFO was replaced"
[ "$(ls "$SHARED")" = "$(printf 'ZIRBELOT.DAT\nmydev')" ] || fail "new files in the directory: $(ls "$SHARED")"
echo ok
