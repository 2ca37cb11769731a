# A data file that fails where no box can say it any more is named on stderr
# with the system's reason, in the game's language, once the terminal is the
# user's again. Esc in the box (exit code 5): the farewell's lines, then the
# path and why, for a player in a directory they may not write. A save that
# fails at a signal (a file that may not grow: the disk is full for it): the
# path and why, and the exit status stays the signal's; the same when the
# terminal is closed. The player is a user of its own, made here, since root
# may write anywhere.
source "$(dirname "$0")/support.bash" "$1"
[ "$(id -u)" -eq 0 ] || { echo "skipped: needs root"; exit 77; }
command -v useradd >/dev/null && command -v setpriv >/dev/null || { echo "skipped: useradd or setpriv is missing"; exit 77; }

REAL="$GAME"
PLAYER="zirbelot-note-$$"
useradd --no-create-home --user-group --shell /usr/sbin/nologin "$PLAYER"
trap 'userdel "$PLAYER" 2>/dev/null || true; groupdel "$PLAYER" 2>/dev/null || true; cleanup' EXIT
chmod 755 "$WORK"

# as_player DIR [LIMIT]: the wrapper that runs the game as the player in DIR,
# its files limited to LIMIT KiB (a full disk for them) when given.
as_player() {
  local limit=""
  [ -n "${2:-}" ] && limit="trap '' XFSZ; ulimit -f $2;"
  cat >"$WORK/as-player" <<SCRIPT
#!/bin/bash
cd "$1" && $limit exec setpriv --reuid="$PLAYER" --regid="$PLAYER" --clear-groups "$REAL" "\$@"
SCRIPT
  chmod 755 "$WORK/as-player"
  GAME="$WORK/as-player"
}

# note_is TEXT: stderr holds that one line.
note_is() {
  [ "$(cat "$WORK/err")" = "zirbelot: $1" ] || fail "stderr: $(cat "$WORK/err"), not: zirbelot: $1"
}

# The directory the player may not write: the box with code 5, Esc.
mkdir -m 755 "$WORK/closed"
as_player "$WORK/closed"
while read -r lang box fault line; do
  GAME_ENV="ZIRBELOT_LANG=$lang" GAME_REDIRECT="2>$WORK/err" start_game 80 50
  wait_for "${box//_/ } 5"
  keys Escape
  wait_for "${fault//_/ }"
  expect_restored 5
  note_is "$line"
  end_game
done <<LINES
de DATEIFEHLER Fehler_mit_ZIRBELOT.DAT Fehler mit $WORK/closed/ZIRBELOT.DAT: Zugriff verweigert
en FILE_ERROR Error_with_ZIRBELOT.DAT Error with $WORK/closed/ZIRBELOT.DAT: Permission denied
LINES
[ ! -e "$WORK/closed/ZIRBELOT.DAT" ] || fail "a data file was made"

# A data file of the player's, saved once; then no file may grow past 1 KiB.
mkdir -m 755 "$WORK/full"
chown "$PLAYER:$PLAYER" "$WORK/full"
as_player "$WORK/full"
start_game 80 50
wait_for "INFORMATIONEN:"
keys Escape
expect_restored 0
end_game
before="$(stat -c '%i %Y' "$WORK/full/ZIRBELOT.DAT")"
as_player "$WORK/full" 1
while read -r lang signal status ready line; do
  GAME_ENV="ZIRBELOT_LANG=$lang" GAME_REDIRECT="2>$WORK/err" start_game 80 50
  wait_for "${ready//_/ }"
  kill "-$signal" "$(game_pid)"
  expect_restored "$status"
  note_is "$line"
  end_game
done <<LINES
de TERM 143 INFORMATIONEN: $WORK/full/ZIRBELOT.DAT nicht gesichert: Datei zu groß
de HUP 129 INFORMATIONEN: $WORK/full/ZIRBELOT.DAT nicht gesichert: Datei zu groß
en INT 130 INFORMATION: $WORK/full/ZIRBELOT.DAT not saved: File too large
LINES
# The terminal closed (the game reads the end of its input, or SIGHUP comes).
GAME_REDIRECT="2>$WORK/err" start_game 80 50
wait_for "INFORMATIONEN:"
pid="$(game_pid)"
end_game
within 10 gone "$pid" || fail "the game did not end with its terminal"
note_is "$WORK/full/ZIRBELOT.DAT nicht gesichert: Datei zu groß"
[ "$(stat -c '%i %Y %s' "$WORK/full/ZIRBELOT.DAT")" = "$before 1712" ] || fail "the data file changed"
[ "$(ls "$WORK/full")" = ZIRBELOT.DAT ] || fail "files were left: $(ls "$WORK/full")"

# A save that works at the signal says nothing.
as_player "$WORK/full"
GAME_REDIRECT="2>$WORK/err" start_game 80 50
wait_for "INFORMATIONEN:"
kill -TERM "$(game_pid)"
expect_restored 143
[ ! -s "$WORK/err" ] || fail "stderr after a good save: $(cat "$WORK/err")"
echo ok
