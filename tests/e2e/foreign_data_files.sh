# What another user or root put under the name ZIRBELOT.DAT is never written,
# replaced or read out: a link that another user planted in a shared sticky
# directory, a link to a device, a FIFO. The game, recording itself, shows
# the file-error box with code 5 and, after Esc, ends with exit code 5; the
# thing, what it points to and a backup name laid ready stay as they were, and
# the record holds none of it. Runs as root, which makes a second user for the
# planted link and may make the device.
source "$(dirname "$0")/support.bash" "$1"
[ "$(id -u)" -eq 0 ] || { echo "skipped: needs root"; exit 77; }
command -v useradd >/dev/null && command -v setpriv >/dev/null || { echo "skipped: useradd or setpriv is missing"; exit 77; }

REAL="$GAME"
SHARED="$WORK/shared"
PLANTER="zirbelot-plant-$$"
useradd --no-create-home --shell /usr/sbin/nologin "$PLANTER"
trap 'userdel "$PLANTER" 2>/dev/null || true; cleanup' EXIT
as_planter() { setpriv --reuid="$PLANTER" --regid="$PLANTER" --clear-groups "$@"; }

chmod 755 "$WORK"
mkdir -m 1777 "$SHARED"
mkdir -m 700 "$WORK/home"
printf 'the runner alone may read this\n' >"$WORK/home/secret.txt"
chmod 600 "$WORK/home/secret.txt"

GAME="$WORK/in-shared"
cat >"$GAME" <<SCRIPT
#!/bin/bash
cd "$SHARED" && exec "$REAL" "\$@"
SCRIPT
chmod 755 "$GAME"

# refused WHAT: the game in the shared directory shows the box with code 5
# and ends with 5 after Esc.
refused() {
  GAME_ENV="ZIRBELOT_RECORD=$WORK/game.rec" start_game 80 50
  within 10 shows "DATEIFEHLER 5" || fail "no box with code 5 for $1"
  keys Escape
  expect_restored 5
  end_game
}

# The planted link and an empty backup of the planter's, open to all.
as_planter ln -s "$WORK/home/secret.txt" "$SHARED/ZIRBELOT.DAT"
as_planter touch "$SHARED/ZIRBELOT.DAT.bak"
as_planter chmod 666 "$SHARED/ZIRBELOT.DAT.bak"
secret_before="$(stat -c '%i %s %a %Y' "$WORK/home/secret.txt")"
refused "the planted link"
[ "$(stat -c '%i %s %a %Y' "$WORK/home/secret.txt")" = "$secret_before" ] || fail "the secret was written"
[ "$(cat "$WORK/home/secret.txt")" = "the runner alone may read this" ] || fail "the secret changed"
[ ! -s "$SHARED/ZIRBELOT.DAT.bak" ] || fail "the secret's bytes went into the planter's backup"
grep -q "the runner alone" "$WORK/game.rec" && fail "the secret's bytes went into the record"
[ -L "$SHARED/ZIRBELOT.DAT" ] || fail "the link is gone"
rm -f "$SHARED/ZIRBELOT.DAT" "$SHARED/ZIRBELOT.DAT.bak"

# A link to a device like /dev/zero, and a FIFO, as root.
mknod "$SHARED/mydev" c 1 5 || { echo "skipped: mknod is not allowed here"; exit 77; }
ln -s mydev "$SHARED/ZIRBELOT.DAT"
refused "the link to a device"
[ -c "$SHARED/mydev" ] && [ "$(stat -c '%t,%T' "$SHARED/mydev")" = "1,5" ] || fail "the device was replaced"
rm -f "$SHARED/ZIRBELOT.DAT"

mkfifo "$SHARED/ZIRBELOT.DAT"
refused "the FIFO"
[ -p "$SHARED/ZIRBELOT.DAT" ] || fail "the FIFO was replaced"
[ "$(ls "$SHARED")" = "$(printf 'ZIRBELOT.DAT\nmydev')" ] || fail "new files in the directory: $(ls "$SHARED")"
echo ok
