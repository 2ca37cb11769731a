# The menu start: the desktop entry's command, from the tree that
# `cmake --install` makes, under Xvfb with a fresh HOME, opens the game's
# window; after the window is closed the game has ended with 0 and its data
# file is in ~/.local/share/zirbelot/, not in the directory it started in.
# Usage: bash menu_start.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/support.bash" "$1"

DESTDIR="$WORK/root" cmake --install "$BUILD" --prefix /usr >/dev/null
entry="$WORK/root/usr/share/applications/$APP_ID.desktop"
command="$(sed -n 's/^Exec=//p' "$entry")"
[ -n "$command" ] || fail "the desktop entry has no command"

export HOME="$WORK/home" PATH="$WORK/root/usr/games:$PATH" SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME ZIRBELOT_DATA ZIRBELOT_DISPLAY
mkdir -p "$HOME" "$WORK/started-here"

display=":$((100 + $$ % 800))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
xvfb=$!
game=""
stop() {
  [ -z "$game" ] || kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  cleanup
}
trap stop EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# The command as a menu runs it: split into words, no shell, no terminal.
read -r -a words <<<"$command"
(cd "$WORK/started-here" && exec setsid "${words[@]}" </dev/null >"$WORK/game.out" 2>&1) &
game=$!
window=""
for _ in $(seq 100); do
  window="$(xdotool search --name '^ZIRBELOT$' 2>/dev/null | head -1)" && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window named ZIRBELOT opened: $(cat "$WORK/game.out")"
# The data file is made at the start, once the game has measured its delays.
for _ in $(seq 100); do [ -s "$HOME/.local/share/zirbelot/ZIRBELOT.DAT" ] && break; sleep 0.1; done

python3 "$SOURCE/tests/package/close_window.py" "$window"
status=""
for _ in $(seq 100); do
  if ! kill -0 "$game" 2>/dev/null; then
    wait "$game" && status=0 || status=$?
    break
  fi
  sleep 0.1
done
game_pid="$game"
game=""
[ -n "$status" ] || { kill "$game_pid"; fail "the game did not end when its window was closed"; }
[ "$status" -eq 0 ] || fail "the game ended with $status: $(cat "$WORK/game.out")"

data="$HOME/.local/share/zirbelot/ZIRBELOT.DAT"
[ "$(stat -c %s "$data" 2>/dev/null)" = 1712 ] || fail "no data file of 1712 bytes in ~/.local/share/zirbelot/"
[ "$(stat -c %a "$HOME/.local/share/zirbelot")" = 700 ] || fail "the data directory is open to others"
[ -z "$(ls -A "$WORK/started-here")" ] || fail "the game left files where it started: $(ls -A "$WORK/started-here")"
echo "ok"
