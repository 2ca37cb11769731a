# Where the locale does not say UTF-8 the terminal is asked: an 8-bit terminal
# gets no byte above 7Fh, a UTF-8 one and one that does not answer get UTF-8.
set -euo pipefail
python3 "$(dirname "$0")/utf8_probe.py" "$(realpath "$1")"
echo ok
