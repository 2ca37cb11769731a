# Shared by the window's end-to-end scripts: an X server of the test's own
# (Xvfb on a free display), the real binary in its window there, real X key
# events (xdotool, through XTEST), captures of the window (xwd), and the
# comparison of a capture with the picture zirbelot-picture draws of the
# game's last screen, replayed from the record of the same game.
# Usage in a script: source "$(dirname "$0")/window_support.bash" "$1"
source "$(dirname "${BASH_SOURCE[0]}")/support.bash" "$1"

TOOLS="$(dirname "${BASH_SOURCE[0]}")/window_tools.py"
PICTURE="$(dirname "$GAME")/zirbelot-picture"
unset WAYLAND_DISPLAY
# The window keeps its size and full screen here between the test's games.
export XDG_CONFIG_HOME="$WORK/config"

stop_x() {
  local pid
  pid="$(cat "$WORK/game.pid" 2>/dev/null)" || true
  [ -z "$pid" ] || kill -TERM "$pid" 2>/dev/null || true
  [ -z "$pid" ] || within 5 finished "$pid" || true
  local server
  for server in ${WM_PID:-} ${XVFB_PID:-}; do
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  done
  cleanup
}
trap stop_x EXIT

# start_x WIDTH HEIGHT: an X server with a screen of that size, on the first
# display number that is free (Xvfb says which).
start_x() {
  Xvfb -displayfd 3 -screen 0 "$1x$2x24" -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  within 10 test -s "$WORK/display" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(head -1 "$WORK/display")"
}

# start_wm: a window manager (openbox), for what only one does: full screen.
start_wm() {
  openbox --sm-disable >"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  within 10 /usr/bin/python3 "$TOOLS" managed || fail "the window manager did not start"
}

# start_window [PARAMETER]: the game in its window, recording itself into
# $WORK/game.rec; WINDOW is its window once it is mapped.
start_window() {
  (cd "$WORK" && exec env ZIRBELOT_DISPLAY=window ZIRBELOT_RECORD="$WORK/game.rec" ${GAME_ENV:-} \
    "$GAME" "$@" >"$WORK/out" 2>"$WORK/err") &
  echo $! >"$WORK/game.pid"
  within 10 mapped || fail "no window was mapped"
  WINDOW="$(xdotool search --onlyvisible --name '^ZIRBELOT$' | head -1)"
  xdotool windowfocus --sync "$WINDOW"
}
mapped() { [ -n "$(xdotool search --onlyvisible --name '^ZIRBELOT$' 2>/dev/null)" ]; }

# to_level_1: from the settings screen of a game just started to the round of
# level 1, for a human worm "Ann" (the cursor keys) and a computer worm; it
# returns as the level starts.
to_level_1() {
  wait_settled
  xdotool type --delay 80 "Ann"
  press Return F5
  wait_settled
  press Return F5 F5 Return
  sleep 1  # the level selection: its heads move while it waits
  press 1
}

# press KEY...: real key events (xdotool's names: Escape, Return, F5, a).
press() { xdotool key --delay 60 "$@"; }

# capture FILE: the window's pixels as they are now.
capture() { xwd -silent -id "$WINDOW" >"$1"; }

# settled: the window shows a picture (not one colour, as while the game
# measures its delay) that has not changed for 0.6 seconds; the capture is
# then $WORK/shot.xwd.
settled() {
  capture "$WORK/shot.xwd"
  python3 "$TOOLS" drawn "$WORK/shot.xwd" || return 1
  sleep 0.3
  capture "$WORK/again.xwd"
  cmp -s "$WORK/shot.xwd" "$WORK/again.xwd" || return 1
  sleep 0.3
  capture "$WORK/again.xwd"
  cmp -s "$WORK/shot.xwd" "$WORK/again.xwd"
}
wait_settled() { within "${1:-10}" settled || fail "the window did not come to rest"; }

# close_window: the window manager's request to close it (WM_DELETE_WINDOW).
close_window() { /usr/bin/python3 "$TOOLS" close "$WINDOW"; }

# finished PID: the child has ended (it may wait to be reaped).
finished() { gone "$1" || [ "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" = Z ]; }

# expect_ended STATUS: the game ended with STATUS.
expect_ended() {
  local pid status=0
  pid="$(cat "$WORK/game.pid")"
  within 10 finished "$pid" || fail "the game did not end"
  wait "$pid" || status=$?
  rm -f "$WORK/game.pid"
  [ "$status" = "$1" ] || fail "exit status $status, not $1 ($(cat "$WORK/err"))"
}

# expect_picture [--mono]: the last capture ($WORK/shot.xwd) shows, pixel for
# pixel, the picture of the last screen of the recorded game, in either blink
# phase. Call it after the game ended.
expect_picture() {
  (cd "$WORK" && ZIRBELOT_REPLAY="$WORK/game.rec" ZIRBELOT_REPLAY_HEADLESS=1 ZIRBELOT_REPLAY_DUMP="$WORK/last.dump" \
    "$GAME" >/dev/null 2>"$WORK/replay.err") || true  # a game ended by a signal replays to that signal
  grep -q "ended as recorded" "$WORK/replay.err" || fail "the replay says: $(cat "$WORK/replay.err")"
  "$PICTURE" "$WORK/last.dump" "$WORK/on.png" "$@"
  "$PICTURE" "$WORK/last.dump" "$WORK/off.png" --blink off "$@"
  python3 "$TOOLS" compare "$WORK/shot.xwd" "$WORK/on.png" >"$WORK/compare.log" ||
    python3 "$TOOLS" compare "$WORK/shot.xwd" "$WORK/off.png" >>"$WORK/compare.log" ||
    fail "the window does not show the game's screen: $(cat "$WORK/compare.log")"
}

screen() { echo "(a window: see the captures in $WORK)"; }

full_screen() { eval "$(xdotool getwindowgeometry --shell "$WINDOW")" && [ "$WIDTH $HEIGHT" = "1280 1024" ]; }
not_full_screen() { ! full_screen; }
