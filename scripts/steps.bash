# The steps of a long command such as ./test, each announced with the time
# since the start, each run also after another failed, and a summary of one
# line per step at the end. Sourced by the command; scripts/progress shows the
# steps' output and keeps it from staying unchanged for more than a few
# seconds.
#   step NAME NEEDS COMMAND...  runs COMMAND as the step NAME, or skips it when
#                               the step NEEDS ("" for none) did not pass
#   summarise                   the summary; fails when any step failed
#   run_ctest DIR [OPTION...]   ctest as a step's command
# A command that exits with 77 counts as skipped; its last line that starts
# with "skipped: " says why. What a step printed is in $step_logs/NAME.log, and
# its lines "skipped test NAME: WHY" are repeated below its summary line.
step_logs="$(mktemp -d)"
trap 'rm -rf "$step_logs"' EXIT
step_progress="$(dirname "${BASH_SOURCE[0]}")/progress"
step_names=() step_outcomes=() step_times=()
declare -A step_result=()

# plain_progress WHAT: for a machine without python3 yet (which the first
# step installs): the lines as they come, and after every 4 quiet seconds how
# long it has been.
plain_progress() {
  local line part="" since=$SECONDS status
  while :; do
    IFS= read -r -t 4 line
    status=$?
    if [ $status -eq 0 ]; then
      printf '%s\n' "$part$line"
      part="" since=$SECONDS
    elif [ $status -gt 128 ]; then
      part+="$line"
      printf '  ... %d s %s\n' $((SECONDS - since)) "$1"
    else
      [ -z "$part$line" ] || printf '%s\n' "$part$line"
      return 0
    fi
  done
}
show_progress() {
  if command -v python3 >/dev/null; then "$step_progress" "$@"; else plain_progress "$@"; fi
}

step() {
  local name=$1 needs=$2 start=$SECONDS status outcome
  shift 2
  printf '== %s (at %d s)\n' "$name" "$SECONDS"
  if [ -n "$needs" ] && [ "${step_result[$needs]}" != passed ]; then
    outcome="skipped: the step \"$needs\" did not pass"
    echo "  $outcome"
  else
    "$@" 2>&1 | tee "$step_logs/$name.log" | show_progress "in the step \"$name\""
    status=${PIPESTATUS[0]}
    case $status in
      0) outcome=passed ;;
      77) outcome="$(grep '^skipped: ' "$step_logs/$name.log" | tail -1)"; outcome="${outcome:-skipped}" ;;
      *) outcome="failed (exit code $status)" ;;
    esac
  fi
  step_result[$name]="${outcome%%[: ]*}"
  step_names+=("$name") step_outcomes+=("$outcome") step_times+=("$((SECONDS - start))")
}

summarise() {
  local i failed=0
  printf '== summary (after %d s)\n' "$SECONDS"
  for i in "${!step_names[@]}"; do
    printf '  %-22s %4s s  %s\n' "${step_names[$i]}" "${step_times[$i]}" "${step_outcomes[$i]}" | cut -c1-80
    [ "${step_result[${step_names[$i]}]}" = failed ] && failed=1
    grep '^skipped test ' "$step_logs/${step_names[$i]}.log" 2>/dev/null | sed 's/^skipped test /    skipped /' | cut -c1-80
  done
  return $failed
}

# run_ctest DIR [OPTION...]: ctest in the build directory DIR, a failed
# test's output shown; then a line "skipped test NAME: WHY" for each test it
# skipped, WHY the last line that test printed.
run_ctest() {
  local dir=$1 out="$step_logs/ctest.out" status name
  shift
  ctest --test-dir "$dir" --output-on-failure "$@" | tee "$out"
  status=${PIPESTATUS[0]}
  sed -n 's/^\t* *[0-9]* - \(.*\) (Skipped)$/\1/p' "$out" | while IFS= read -r name; do
    echo "skipped test $name: $(awk -v head="Testing: $name" '
      substr($0, length($0) - length(head) + 1) == head { inside = 1; next }
      inside && /^<end of output>/ { print last; exit }
      inside && NF { last = $0 }' "$dir/Testing/Temporary/LastTest.log")"
  done
  return "$status"
}
