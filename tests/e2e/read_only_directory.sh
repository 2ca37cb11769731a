# A shared set-up: the directory takes no new file, the data file in it is
# writable. The game saves in place and ends normally; the file keeps its
# inode, owner and mode, and nothing new appears in the directory. As root the
# game runs as the user nobody (root may write anywhere), from a copy nobody
# may reach, with nobody's group alone.
source "$(dirname "$0")/support.bash" "$1"

SHARED="$WORK/shared"
mkdir "$SHARED"
chmod 755 "$WORK"
REAL="$WORK/zirbelot"
cp "$GAME" "$REAL"
nobody=""
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "skipped: setpriv is missing"; exit 77; }
  nobody="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi

trap 'chmod 755 "$SHARED"; cleanup' EXIT

# A first run, while the directory is still writable, rebuilds a file that is
# not the game's and keeps its bytes.
printf 'x' >"$SHARED/ZIRBELOT.DAT"
[ -n "$nobody" ] && chown 65534:65534 "$SHARED" "$SHARED/ZIRBELOT.DAT"
chmod 664 "$SHARED/ZIRBELOT.DAT"

GAME="$WORK/as-player"
cat >"$GAME" <<SCRIPT
#!/bin/bash
cd "$SHARED" && exec $nobody "$REAL" "\$@"
SCRIPT
chmod 755 "$GAME"

start_game 80 50
wait_for "INFORMATIONEN:"
keys Escape
expect_restored 0
tm kill-server
[ "$(stat -c %s "$SHARED/ZIRBELOT.DAT")" = 1712 ] || fail "the data file is not one record"
[ "$(cat "$SHARED/ZIRBELOT.DAT.bak")" = x ] || fail "the old bytes are not in ZIRBELOT.DAT.bak"

# The directory takes no new file from now on.
chmod 555 "$SHARED"
touch -d 2001-01-01 "$SHARED/ZIRBELOT.DAT"
before="$(stat -c '%i %u %g %a %Y' "$SHARED/ZIRBELOT.DAT")"
listing="$(ls -a "$SHARED")"

start_game 80 50
wait_for "INFORMATIONEN:"
keys Escape
wait_for "Bis bald - auf eine neue heiße ZIRBELOT-Runde!" 5
expect_restored 0
shows "DATEIFEHLER" && fail "a file-error box was shown"
after="$(stat -c '%i %u %g %a %Y' "$SHARED/ZIRBELOT.DAT")"
[ "${after% *}" = "${before% *}" ] || fail "inode, owner or mode changed: $before -> $after"
[ "${after##* }" != "${before##* }" ] || fail "the data file was not written"
[ "$(stat -c %s "$SHARED/ZIRBELOT.DAT")" = 1712 ] || fail "the data file is not one record"
[ "$(ls -a "$SHARED")" = "$listing" ] || fail "the directory changed: $(ls -a "$SHARED")"
echo ok
