# scripts/install-deps on a machine that lacks everything names each missing
# package once, under its group, in lines of 80 columns at most, and, when apt
# fails, says how to install by hand. Node modules are installed from their
# lockfile once and then left alone: a machine that installed them needs no
# network for them (npm, here, may fetch nothing at all), and this tree's
# modules, once installed, are found complete.
source "$(dirname "$0")/support.bash" "$1"
SCRIPTS="$(realpath "$(dirname "$0")/../../scripts")"
command -v npm >/dev/null || { echo "no npm: skipped"; exit 77; }

# Stand-ins: dpkg knows no package, apt-get and npm fail and note their call.
SHIMS="$WORK/shims"
mkdir "$SHIMS"
cat >"$SHIMS/dpkg-query" <<'SHIM'
#!/bin/sh
[ $# -gt 2 ] && exit 1  # a query for one package: not installed
exit 0                  # the list of installed packages: empty
SHIM
for tool in apt-get npm sudo; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\nexit 100\n' "$tool" "$WORK" >"$SHIMS/$tool"
done
chmod +x "$SHIMS"/*
shimmed() { PATH="$SHIMS:$PATH" "$@"; }

# Nothing installed: one line per group, no name twice, none too long.
status=0
shimmed "$SCRIPTS/install-deps" bench >"$WORK/out" 2>&1 || status=$?
[ "$status" = 1 ] || fail "install-deps ended with $status when apt-get failed"
long="$(awk 'length($0) > 80' "$WORK/out")"
[ -z "$long" ] || fail "lines longer than 80 columns: $long"
for group in play tests share web package bench; do
  [ "$(grep -c "^  $group: " "$WORK/out")" = 1 ] || fail "not one line for $group: $(cat "$WORK/out")"
done
named="$(sed -n '/^Installing/,/^Could not/p' "$WORK/out" | sed '1d;$d; s/^  [a-z]*: //' | tr -s ' ' '\n' | grep .)"
twice="$(sort <<<"$named" | uniq -d)"
[ -z "$twice" ] || fail "named twice: $twice"
grep -qx '  tests:  *libgtest-dev tmux .*' "$WORK/out" || fail "the tests' line does not start with their packages"
grep -q "apt-get update failed" "$WORK/out" || fail "the failure is not named: $(cat "$WORK/out")"
if [ "$(id -u)" = 0 ]; then
  grep -q '^    apt-get update && apt-get install g++ ' "$WORK/out" || fail "no hand-install line without sudo"
  ! grep -q sudo "$WORK/out" || fail "sudo is named to root"
fi

# apt's lines as a terminal would show them, indented and cut to 80 columns.
cat >"$SHIMS/apt-get" <<'SHIM'
#!/bin/sh
printf '(Reading database ... 5%%\r(Reading database ... 100%%\n'
printf 'update-alternatives: using /usr/bin/a-rather-long-name-of-a-tool to provide /usr/bin/another-long-name in auto mode\n'
SHIM
shimmed "$SCRIPTS/install-deps" play >"$WORK/out" 2>&1 || fail "install-deps failed after apt-get succeeded: $(cat "$WORK/out")"
long="$(awk 'length($0) > 80' "$WORK/out")"
[ -z "$long" ] || fail "apt's lines are longer than 80 columns: $long"
grep -qx '  (Reading database ... 100%' "$WORK/out" || fail "a rewritten line is not shown in its last state: $(cat -A "$WORK/out")"
grep -q '^  update-alternatives: using /usr/bin/.*\.\.\.$' "$WORK/out" || fail "a long line of apt is not cut"

# A page's modules, pinned by a lockfile: installed once (with npm kept
# offline), then left alone; a changed lockfile installs again.
PAGE="$WORK/page"
mkdir -p "$PAGE/piece"
echo '{"name": "piece", "version": "1.0.0"}' >"$PAGE/piece/package.json"
page_version() {
  printf '{"name": "page", "version": "%s", "private": true, "dependencies": {"piece": "file:piece"}}\n' "$1" \
    >"$PAGE/package.json"
  (cd "$PAGE" && npm install --package-lock-only --ignore-scripts --no-audit --no-fund >/dev/null)
}
export npm_config_offline=true npm_config_cache="$WORK/npm-cache" npm_config_update_notifier=false
page_version 1.0.0
"$SCRIPTS/install-node-modules" "$PAGE" >"$WORK/out" 2>&1 || fail "the first install failed: $(cat "$WORK/out")"
[ -f "$PAGE/node_modules/piece/package.json" ] || fail "the module was not installed"
rm -f "$WORK/calls"
shimmed "$SCRIPTS/install-node-modules" "$PAGE" >"$WORK/out" 2>&1 || fail "a second install failed: $(cat "$WORK/out")"
[ ! -s "$WORK/out" ] && [ ! -e "$WORK/calls" ] || fail "installed modules were installed again: $(cat "$WORK/out")"
page_version 1.0.1
! shimmed "$SCRIPTS/install-node-modules" "$PAGE" >"$WORK/out" 2>&1 || fail "a changed lockfile was not installed"
grep -q "^npm ci" "$WORK/calls" || fail "npm ci was not called for a changed lockfile"

# This tree: once its modules are installed, install-deps finds them there.
locks="$(cd "$SCRIPTS/.." && find . -path './build*' -prune -o -name node_modules -prune -o -name package-lock.json -print)"
for lock in $locks; do
  dir="$(realpath "$SCRIPTS/../$(dirname "$lock")")"
  if [ ! -e "$dir/node_modules/.installed-from" ]; then
    echo "the node modules of $dir were never installed here: not checked"
    continue
  fi
  rm -f "$WORK/calls"
  shimmed "$SCRIPTS/install-node-modules" "$dir" >"$WORK/out" 2>&1 && [ ! -e "$WORK/calls" ] ||
    fail "the installed modules of $dir are not found complete: $(cat "$WORK/out")"
done
echo ok
