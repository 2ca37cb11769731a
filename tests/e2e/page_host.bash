# Shared by the tests of hosted games whose guests are pages in headless
# chromium (after support.bash): host-game, the browser version and the
# picture tool, each test skipped without them; the host's share directory
# and home in the test's directory. Usage: source "$(dirname "$0")/page_host.bash"
HOST_GAME="$(realpath "$(dirname "$0")/../../scripts/host-game")"
PICTURE="$(dirname "$GAME")/zirbelot-picture"
SITE="${ZIRBELOT_SITE:-$(realpath "$(dirname "$0")/../..")/build-web}"
for tool in chromium chromedriver; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
/usr/bin/python3 -c 'import selenium, websockets' 2>/dev/null || { echo "no selenium or websockets: skipped"; exit 77; }
[ -f "$SITE/zirbelot.wasm" ] || { echo "no browser version in $SITE (scripts/web --build): skipped"; exit 77; }
[ -x "$PICTURE" ] || { echo "no zirbelot-picture beside the game: skipped"; exit 77; }

export ZIRBELOT_SHARE_DIR="$WORK/share" ZIRBELOT_SITE="$SITE" HOME="$WORK/home"
mkdir "$ZIRBELOT_SHARE_DIR" "$HOME" "$WORK/game"
PRIVATE="$ZIRBELOT_SHARE_DIR/zirbelot-$(id -u)"
