#!/bin/bash
# A crash fails its test wherever it happens: before main, on the first start only, while the
# tests are listed, inside a test; and a helper program that crashes ends with a failure code.
#   check-crashes.sh RUNNER CRASH_FIXTURE.exe CRASH_CHILD.exe
set -uo pipefail
runner=$1
fixture=$2
child=$3
wine=${WINELOADER:-/usr/lib/wine/wine64}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAILED: $*"; failed=1; }

# WHERE:KIND   arguments           expected: pass, or fail with the runner's note
cases=(
  "none:null      run   pass"
  "test:null      run   fail"
  "test:illegal   run   fail"
  "test:high      run   fail"
  "static:null    run   fail"
  "static:illegal run   fail"
  "static:high    run   fail"
  "first-start:null run fail"
  "listing:null   list  fail"
  "listing:high   list  fail"
  "none:null      list  pass"
)
for c in "${cases[@]}"; do
  read -r plan how expected <<<"$c"
  rm -f "$work/state"
  if [ "$how" = list ]; then args=(--gtest_list_tests); else args=(--gtest_filter=Fixture.Runs); fi
  HARNESS_CRASH=$plan HARNESS_STATE="Z:${work//\//\\}\\state" \
    "$runner" "$fixture" "${args[@]}" >"$work/out" 2>"$work/err"
  rc=$?
  echo "$plan ($how): code $rc"
  if [ "$expected" = pass ]; then
    [ "$rc" -eq 0 ] || { fail "$plan ($how) should pass"; cat "$work/out" "$work/err"; }
    if [ "$how" = list ]; then grep -q '^  Runs' "$work/out" || fail "$plan ($how): the test is not listed"; fi
  else
    [ "$rc" -ne 0 ] || fail "$plan ($how) passed although the program crashed"
    grep -q 'before its tests were done' "$work/err" || fail "$plan ($how): no note of the runner"
  fi
done

# A helper program ends with the crash filter's code, never with 0, whatever the crash.
for kind in null illegal high none; do
  for round in 1 2 3; do
    "$wine" "$child" "$kind" >/dev/null 2>&1
    rc=$?
    if [ "$kind" = none ]; then want=0; else want=173; fi  # the low byte of 0xC0DEDEAD
    [ "$rc" -eq "$want" ] || fail "helper program, $kind crash (round $round): code $rc, expected $want"
  done
  echo "helper program, $kind: code $rc"
done
exit $failed
