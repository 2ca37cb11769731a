# Shared by the package tests: the source tree, the build directory given,
# a temporary directory, and what the install rules name.
# Usage in a script: source "$(dirname "$0")/support.bash" BUILD_DIR
set -euo pipefail
SOURCE="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="$(realpath "$1")"
WORK="$(mktemp -d)"
APP_ID="$(sed -n 's/^ZIRBELOT_APP_ID:STRING=//p' "$BUILD/CMakeCache.txt")"
ICON_SIZES="16 22 24 32 48 64 128 256"
export LC_ALL=C.UTF-8

cleanup() { rm -rf "$WORK"; }
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# check_man_page PAGE: mandoc and groff find nothing to warn about, and man
# renders it with its warnings on.
check_man_page() {
  local page="$1" out
  out="$(zcat -f "$page" | mandoc -T lint 2>&1)" || fail "mandoc -T lint: $out"
  [ -z "$out" ] || fail "mandoc -T lint: $out"
  out="$(zcat -f "$page" | groff -ww -t -man -Tutf8 -z 2>&1)"
  [ -z "$out" ] || fail "groff -ww: $out"
  out="$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
  [ -z "$out" ] || fail "man -l: $out"
  out="$(MANWIDTH=80 man -l "$page" 2>/dev/null)"
  [[ "$out" == *"EXIT STATUS"* ]] || fail "man -l renders no page"
}
