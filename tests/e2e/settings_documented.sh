# Every ZIRBELOT_ setting that the game reads is explained in the manual page
# (in its list of the environment) and in the README, and the help names the
# parameter 43 and the setting for English.
set -euo pipefail
SOURCE="$(realpath "$(dirname "$0")/../..")"
status=0
settings="$(grep -rhoE '"ZIRBELOT_[A-Z_]+"' "$SOURCE/src" | tr -d '"' | sort -u)"
[ -n "$settings" ] || { echo "FAIL: no setting found in src/" >&2; exit 1; }
environment="$(sed -n '/^\.SH ENVIRONMENT/,/^\.SH /p' "$SOURCE/dist/zirbelot.6.in")"
for name in $settings; do
  grep -qxF ".B $name" <<<"$environment" || { echo "FAIL: the manual page does not explain $name" >&2; status=1; }
  grep -qF "\`$name" "$SOURCE/README.md" || { echo "FAIL: the README does not explain $name" >&2; status=1; }
done
help="$("$1" --help)" || { echo "FAIL: --help ended with $?" >&2; exit 1; }
for word in /43 ZIRBELOT_LANG=en; do
  grep -qF -- "$word" <<<"$help" || { echo "FAIL: the help does not name $word" >&2; status=1; }
done
[ "$status" = 0 ] && echo ok
exit "$status"
