# The embedded relay against guests who misbehave (see relay_limits.py).
set -euo pipefail
/usr/bin/python3 -c 'import websockets' 2>/dev/null || { echo "no python3-websockets: skipped"; exit 77; }
here="$(dirname "$0")"
exec /usr/bin/python3 "$here/relay_limits.py" "$here/../../scripts/share/relay.py"
