# The menu start: the desktop entry's command, from the tree that
# `cmake --install` makes, under Xvfb with a fresh HOME, opens the game's
# window; after the window is closed the game has ended with 0 and its data
# file is in ~/.local/share/zirbelot/ (a private directory), not in the
# directory it was started in; the window's size is kept in
# ~/.config/zirbelot/window.
# Usage: bash menu_start.sh BUILD_DIR
source "$(dirname "$0")/../e2e/window_support.bash" "$1/zirbelot"
APP_ID="$(sed -n 's/^ZIRBELOT_DESKTOP_ID:STRING=//p' "$1/CMakeCache.txt")"

DESTDIR="$WORK/root" cmake --install "$1" --prefix /usr >/dev/null
command="$(sed -n 's/^Exec=//p' "$WORK/root/usr/share/applications/$APP_ID.desktop")"
[ -n "$command" ] || fail "the desktop entry has no command"

export HOME="$WORK/home" PATH="$WORK/root/usr/games:$PATH"
unset XDG_DATA_HOME XDG_CONFIG_HOME ZIRBELOT_DATA ZIRBELOT_DISPLAY ZIRBELOT_SEED
mkdir -p "$HOME" "$WORK/started-here"
start_x 1024 768

# The command as a menu runs it: split into words, no shell, no terminal.
read -r -a words <<<"$command"
(cd "$WORK/started-here" && exec setsid "${words[@]}" </dev/null >"$WORK/out" 2>"$WORK/err") &
echo $! >"$WORK/game.pid"
within 10 mapped || fail "no window was mapped: $(cat "$WORK/err")"
WINDOW="$(xdotool search --onlyvisible --name '^ZIRBELOT$' | head -1)"
wait_settled

close_window
expect_ended 0
data="$HOME/.local/share/zirbelot"
[ "$(stat -c %s "$data/ZIRBELOT.DAT" 2>/dev/null)" = 1712 ] || fail "no data file of 1712 bytes in ~/.local/share/zirbelot/"
[ "$(stat -c %a "$data")" = 700 ] || fail "the data directory is open to others"
grep -q "^size " "$HOME/.config/zirbelot/window" 2>/dev/null || fail "the window's size was not kept in ~/.config/zirbelot/"
[ -z "$(ls -A "$WORK/started-here")" ] || fail "the game left files where it started: $(ls -A "$WORK/started-here")"
echo "ok"
