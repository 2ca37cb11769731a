# A paste of random bytes without Ctrl-C neither ends nor stops the game (the
# case is in paste_any_bytes.py).
exec python3 -B "$(dirname "$0")/paste_any_bytes.py" "$1"
