# What the game writes to the terminal over a whole game, as tmux passes it on:
# the alternate screen entered once, no palette colour set or reset; the PC's
# own colours as red, green and blue where COLORTERM declares them (not
# through GNU screen), unless ZIRBELOT_PALETTE=terminal, the terminal's
# numbered ones elsewhere; a bad ZIRBELOT_PALETTE refused; no repaint for a
# resize that keeps the size.
source "$(dirname "$0")/support.bash" "$1"

# start_piped ENV...: the game in a terminal of 80 x 50 with the environment
# ENV, every byte it writes in $WORK/bytes from its very first one.
start_piped() {
  rm -f "$WORK/bytes" "$WORK/go" "$WORK/pid"
  mkfifo "$WORK/go"
  local command
  command="$(printf '%q ' env "$@" "$GAME")"
  tm new -d -s game -x 80 -y 50 \
    "read _ < $WORK/go; cd $WORK; sh -c 'echo \$\$ > pid; exec $command'; echo exit status \$?; exec sleep 600"
  tm pipe-pane -t game -o "cat >> $WORK/bytes"
  echo go >"$WORK/go"
}

count() { grep -aoF -- "$1" "$WORK/bytes" | wc -l; }
# colours: "numbered" and "rgb" for the kinds of colour the attribute
# sequences (ESC [ ... m) set, one a line.
colours() {
  python3 - "$WORK/bytes" <<'PY'
import re, sys
kinds = set()
for params in re.findall(rb"\x1b\[([0-9;:]*)m", open(sys.argv[1], "rb").read()):
    p = [int(x or 0) for x in re.split(rb"[;:]", params)]
    i = 0
    while i < len(p):
        if p[i] in (38, 48) and i + 1 < len(p) and p[i + 1] == 2:
            kinds.add("rgb")
            i += 5
            continue
        if 30 <= p[i] <= 37 or 40 <= p[i] <= 47 or 90 <= p[i] <= 97 or 100 <= p[i] <= 107:
            kinds.add("numbered")
        i += 1
print("\n".join(sorted(kinds)))
PY
}
no_palette_change() {
  for s in $'\e]104' $'\e]4;' $'\e]P' $'\e]R'; do
    [ "$(count "$s")" = 0 ] || fail "$1: a palette string ($(printf %q "$s")) was sent"
  done
}
title_and_out() {
  wait_for "Version 1.00"
  keys Escape
  wait_for "INFORMATIONEN:"
  keys Escape
  wait_for "exit status 0"
}

# A whole round on a terminal whose entry resets the palette (oc), colours
# declared.
start_piped TERM=xterm-256color COLORTERM=truecolor ZIRBELOT_LANG=en
wait_for "INFORMATION:"
text "Ann"
keys F5
wait_for "COMPUTER"
keys Enter F5 F5
wait_for "NOBODY"
keys Enter F5 F5 Enter
wait_for "Let it be"
keys 1
wait_for "Level 1"
keys Escape
wait_for "F4 / Any key..."
keys x
wait_for "H O N O U R S"
keys Space
wait_for "breaking."
keys Up
wait_for "INFORMATION:"
keys Escape
wait_for "exit status 0"
[ "$(count $'\e[?1049h')" = 1 ] || fail "the alternate screen was entered $(count $'\e[?1049h') times"
no_palette_change "a whole round"
[ "$(colours)" = rgb ] || fail "colours $(colours | xargs) where the PC's were declared"
grep -aqF "48;2;0;0;170" "$WORK/bytes" || fail "no blue background as the PC's"
end_game

# Not declared, or kept by the setting: the terminal's numbered colours, also
# where the entry takes colours as red, green and blue (xterm-direct); not
# declared either where GNU screen (its TERM, or STY) passes on the COLORTERM
# of the terminal it runs in. The Linux console's palette reset (ESC ] R) is
# not sent either.
for setting in "TERM=xterm-256color COLORTERM=" "TERM=xterm-256color COLORTERM=truecolor ZIRBELOT_PALETTE=terminal" \
  "TERM=linux COLORTERM=" "TERM=xterm-direct COLORTERM= ZIRBELOT_PALETTE=terminal" \
  "TERM=screen COLORTERM=truecolor" "TERM=xterm-256color STY=4242.pts-1.zirbelot COLORTERM=truecolor"; do
  # shellcheck disable=SC2086
  start_piped $setting
  title_and_out
  [ "$(colours)" = numbered ] || fail "$setting: colours $(colours | xargs), not the numbered ones"
  no_palette_change "$setting"
  end_game
done

set +e
refusal="$(cd "$WORK" && ZIRBELOT_PALETTE=pc "$GAME" 2>&1 >/dev/null)"
status=$?
set -e
[ "$status" = 2 ] || fail "ZIRBELOT_PALETTE=pc ended with $status, not 2"
[[ "$refusal" == "zirbelot: ZIRBELOT_PALETTE=pc: takes terminal"* ]] || fail "the refusal says: $refusal"

# A resize signal without a new size draws nothing anew; a new size does.
clears() { count $'\e[H\e[J'; }
start_piped
wait_for "Version 1.00"
before="$(clears)"
kill -WINCH "$(game_pid)"
keys Escape
wait_for "INFORMATIONEN:"
[ "$(clears)" = "$before" ] || fail "a resize that kept the size repainted the screen"
tm resize-window -t game -x 81 -y 50
repainted() { [ "$(clears)" -gt "$before" ]; }
within 5 repainted || fail "a resize to a new size did not repaint"
keys Escape
wait_for "exit status 0"
echo ok
