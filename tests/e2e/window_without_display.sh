# Without a display (or with a video driver that fails) the window is
# refused with one clear line and exit code 3, before the game starts.
source "$(dirname "$0")/support.bash" "$1"

# refused ENV...: the game in a window with ENV ends with code 3 and one line.
refused() {
  local status=0
  (cd "$WORK" && env -u DISPLAY -u WAYLAND_DISPLAY ZIRBELOT_DISPLAY=window "$@" "$GAME" \
    </dev/null >"$WORK/out" 2>"$WORK/err") || status=$?
  [ "$status" = 3 ] || fail "exit status $status with $*"
  [ "$(wc -l <"$WORK/err")" = 1 ] || fail "not one line with $*: $(cat "$WORK/err")"
  grep -qF "the game's window needs a display" "$WORK/err" || fail "the line says: $(cat "$WORK/err")"
  [ ! -e "$WORK/ZIRBELOT.DAT" ] || fail "the game started with $*"
}

refused SDL_VIDEODRIVER=x11
refused SDL_VIDEODRIVER=no-such-driver
refused DISPLAY=:999
echo ok
