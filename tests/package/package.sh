# The Debian package and the installed tree: scripts/package builds a
# lintian-clean package; it holds every file in its place, the same files as
# `cmake --install` into a temporary DESTDIR; the menu entry, the AppStream
# entry and the manual page pass their checkers; installed with apt (as root,
# and removed again), the game runs from any directory and man finds its page.
# Usage: bash package.sh BUILD_DIR
set -euo pipefail
SOURCE="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="$(realpath "$1")"
WORK="$(mktemp -d)"
APP_ID="$(sed -n 's/^ZIRBELOT_DESKTOP_ID:STRING=//p' "$BUILD/CMakeCache.txt")"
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

"$SOURCE/scripts/package" >"$WORK/package.out" 2>&1 || { cat "$WORK/package.out"; fail "scripts/package failed"; }
# What it prints: its stages and the build's steps in lines of 80 columns at
# most, then the package and lintian's verdict, without lintian's note about
# running as root, which is no finding about the package.
long="$(awk 'length($0) > 80' "$WORK/package.out")"
[ -z "$long" ] || fail "scripts/package printed lines longer than 80 columns: $long"
grep -q '^  dh_auto_build$' "$WORK/package.out" || fail "scripts/package did not show the build's steps"
# (The progress's beats, "  ... N s ...", come while lintian takes long.)
verdict="$(sed -n '/^Built /,$p' "$WORK/package.out" | grep -v '^  \.\.\. [0-9]* s ')"
[ "$verdict" = "Built $(cd "$SOURCE" && ls build-package/zirbelot_*.deb)
package: checking with lintian
lintian: no error, no warning" ] || fail "more than the verdict after the package: $verdict"
deb="$(ls "$SOURCE"/build-package/zirbelot_*_*.deb)"
version="$(sed -n '1s/^zirbelot (\([^)]*\)).*/\1/p' "$SOURCE/debian/changelog")"
[ "$(basename "$deb")" = "zirbelot_${version}_$(dpkg --print-architecture).deb" ] || fail "the package is named $deb"

# Every file in its place (the manual page and the README compressed, as
# Debian keeps them), and nothing else.
deb_files() { dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' | sort; }
expected="$(
  printf '%s\n' usr/games/zirbelot usr/share/man/man6/zirbelot.6.gz \
    "usr/share/applications/$APP_ID.desktop" "usr/share/metainfo/$APP_ID.metainfo.xml" \
    usr/share/doc/zirbelot/README.md.gz usr/share/doc/zirbelot/copyright \
    usr/share/doc/zirbelot/changelog.Debian.gz usr/share/lintian/overrides/zirbelot \
    usr/share/icons/hicolor/scalable/apps/zirbelot.svg
  for size in $ICON_SIZES; do echo "usr/share/icons/hicolor/${size}x${size}/apps/zirbelot.png"; done
)"
diff <(echo "$expected" | sort) <(deb_files) || fail "the package does not hold the files above in their places"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2' || fail "the package does not depend on the libraries the game links"

# The installed tree of cmake --install holds the same files; only Debian's
# own (its copyright, changelog and lintian overrides) and the licence, which
# the copyright carries, differ, and Debian compresses the documentation.
DESTDIR="$WORK/root" cmake --install "$BUILD" --prefix /usr >/dev/null
installed="$(cd "$WORK/root" && find . -type f -printf '%P\n' | grep -v '^usr/share/doc/zirbelot/LICENSE$' | sort)"
from_deb="$(deb_files | grep -v -e 'copyright$' -e 'changelog.Debian.gz$' -e '^usr/share/lintian/' | sed 's/\.gz$//')"
diff <(echo "$from_deb") <(echo "$installed") || fail "cmake --install and the package hold other files"

mkdir "$WORK/deb"
dpkg-deb -x "$deb" "$WORK/deb"
# One reverse-DNS id of a domain the project may use, in the menu entry's
# name and the AppStream entry's id and launchable.
[[ $APP_ID =~ ^io\.github\.[a-z]+\.[A-Za-z]+$ ]] || fail "the id $APP_ID is not one of the project's domain"
grep -q "<id>$APP_ID</id>" "$WORK/deb/usr/share/metainfo/$APP_ID.metainfo.xml" || fail "the AppStream id is not $APP_ID"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$WORK/deb/usr/share/metainfo/$APP_ID.metainfo.xml" ||
  fail "the AppStream entry launches another menu entry"
desktop-file-validate "$WORK/deb/usr/share/applications/$APP_ID.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$WORK/deb/usr/share/metainfo/$APP_ID.metainfo.xml" >"$WORK/as.out" 2>&1 ||
  { cat "$WORK/as.out"; fail "appstreamcli validate"; }
check_man_page "$WORK/deb/usr/share/man/man6/zirbelot.6.gz"
# The version of the changelog, in the manual page and the AppStream release.
upstream="${version%-*}"
zgrep -q "^\.TH ZIRBELOT 6 [0-9-]* \"zirbelot $upstream\"" "$WORK/deb/usr/share/man/man6/zirbelot.6.gz" ||
  fail "the manual page does not name version $upstream"
grep -q "<release version=\"$upstream\"" "$WORK/deb/usr/share/metainfo/$APP_ID.metainfo.xml" ||
  fail "the AppStream entry does not name version $upstream"
python3 "$SOURCE/tests/package/icons.py" "$WORK/deb/usr/share/icons/hicolor" || fail "the icons"

# Installed as a user installs it: then removed again, also on a failure.
if [ "$(id -u)" -ne 0 ] || dpkg-query -W -f='${Status}' zirbelot 2>/dev/null | grep -q installed; then
  echo "apt install skipped (not root, or the game is installed already)"
  exit 0
fi
remove() { DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=600 purge -y zirbelot >/dev/null 2>&1 || true; }
trap 'remove; cleanup' EXIT
DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=600 install -y "$deb" >"$WORK/apt.out" 2>&1 ||
  { cat "$WORK/apt.out"; fail "apt install of the package"; }
help="$(cd / && env PATH="/usr/games:$PATH" zirbelot '?')" || fail "the installed game's help did not end with 0"
grep -q "Parameter /TEXT" <<<"$help" || fail "the installed game printed no help: $help"
[ "$(man -w zirbelot)" = /usr/share/man/man6/zirbelot.6.gz ] || fail "man does not find the page: $(man -w zirbelot 2>&1)"
echo "ok"
