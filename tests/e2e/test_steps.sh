# The steps of ./test (scripts/steps.bash): a failed step stops none of the
# others, but one that needs what it makes, which is skipped and says why; a
# step may skip itself with its reason; the summary has one line per step and
# the tests a step skipped, each with its reason; the exit code is 1 when a step failed, 0 when
# none did. A step that prints nothing for a while is not silent meanwhile.
source "$(dirname "$0")/support.bash" "$1"
STEPS="$(realpath "$(dirname "$0")/../../scripts/steps.bash")"
export ZIRBELOT_PROGRESS_SECONDS=0.3

# run STEP-LINES: a command of those steps, its output in $WORK/out, its exit code.
run() {
  printf 'source %q\n%s\nsummarise\n' "$STEPS" "$1" >"$WORK/steps"
  local status=0
  bash "$WORK/steps" >"$WORK/out" 2>&1 || status=$?
  echo "$status"
}
has() { grep -qE -- "$1" "$WORK/out" || fail "no line /$1/ in:
$(cat "$WORK/out")"; }

status="$(run '
step build "" false
step tests build true
step "quiet one" "" sleep 2
step ctest "" sh -c "echo \"      Start 7: e2e_slow\"; sleep 1"
step lint "" sh -c "echo skipped: no linter here; exit 77"
step suite "" sh -c "echo skipped test e2e_x: no chromium; echo skipped test e2e_y: not root"
step last "" true')"
[ "$status" = 1 ] || fail "a failed step gave exit code $status"
has '^  build +[0-9]+ s  failed \(exit code 1\)$'
has '^  tests +[0-9]+ s  skipped: the step "build" did not pass$'
has '^  quiet one +[0-9]+ s  passed$'
has '^  lint +[0-9]+ s  skipped: no linter here$'
has '^  suite +[0-9]+ s  passed$'
has '^    skipped e2e_x: no chromium$'
has '^    skipped e2e_y: not root$'
has '^  last +[0-9]+ s  passed$'
[ "$(sed -n '/^== summary/,$p' "$WORK/out" | grep -c '^  [a-z]')" = 7 ] || fail "not one summary line per step"
# The quiet step, two seconds without a line, said three times at least that
# it was still under way.
beats="$(sed -n '/^== quiet one/,/^== lint/p' "$WORK/out" | grep -c '^  \.\.\. .* s in the step "quiet one"')"
[ "$beats" -ge 3 ] || fail "the quiet step was silent ($beats signs of progress)"
# ctest's tests under way are named, each with the time it has run.
has '^  \.\.\. running: e2e_slow [0-9]+ s$'
long="$(awk 'length($0) > 80' "$WORK/out")"
[ -z "$long" ] || fail "lines longer than 80 columns: $long"

# A ctest step names the tests it skipped, each with the last line it printed.
mkdir "$WORK/suite"
cat >"$WORK/suite/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.19)
project(suite NONE)
enable_testing()
add_test(NAME "Odd/name.with spaces" COMMAND sh -c "echo first; echo 'skipped: no display here'; exit 77")
add_test(NAME fine COMMAND true)
set_tests_properties("Odd/name.with spaces" PROPERTIES SKIP_RETURN_CODE 77)
CMAKE
cmake -S "$WORK/suite" -B "$WORK/suite/build" >/dev/null
[ "$(run "step tests \"\" run_ctest $WORK/suite/build")" = 0 ] || fail "a skipped test failed the step"
has '^  tests +[0-9]+ s  passed$'
has '^    skipped Odd/name.with spaces: skipped: no display here$'

[ "$(run 'step one "" true
step two one true')" = 0 ] || fail "steps that passed gave a non-zero exit code"
has '^  two +[0-9]+ s  passed$'
echo ok
