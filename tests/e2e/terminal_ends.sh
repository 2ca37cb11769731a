# A terminal that stops reading, or goes away without a hang-up signal, never
# keeps the game from ending in order (the cases are in terminal_ends.py).
exec python3 -B "$(dirname "$0")/terminal_ends.py" "$1"
