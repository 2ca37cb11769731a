# A terminal whose output is stopped never keeps a signal from ending the game
# in order for longer than a second (the cases are in stopped_terminal.py).
exec python3 -B "$(dirname "$0")/stopped_terminal.py" "$1"
