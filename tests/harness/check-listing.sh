#!/bin/bash
# A test program whose listing names no test fails the run, and so does one whose listing crashes:
# each is set up as tallisko_add_test sets a program up (discovery through the runner when CTest
# starts, then the check of cmake/TestsListed.cmake) in a CTest folder of its own, which is run.
#   check-listing.sh RUNNER GOOGLETEST_ADD_TESTS.cmake TESTS_LISTED.cmake CRASH_FIXTURE.exe NO_TESTS.exe
set -uo pipefail
runner=$1
discovery=$2
listed=$3
fixture=$4
no_tests=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAILED: $*"; failed=1; }

# Runs CTest on one program; prints its output, returns its code.
run_area() {
  local name=$1 program=$2 dir=$work/$1
  mkdir -p "$dir"
  cat >"$dir/CTestTestfile.cmake" <<EOT
include([==[$discovery]==])
gtest_discover_tests_impl(
  TEST_EXECUTABLE [==[$program]==] TEST_EXECUTOR [==[$runner]==] TEST_WORKING_DIR [==[$dir]==]
  TEST_LIST ${name}_TESTS CTEST_FILE [==[$dir/${name}_tests.cmake]==] TEST_DISCOVERY_TIMEOUT 120)
include([==[$dir/${name}_tests.cmake]==])
include([==[$listed]==])
tallisko_require_listed_tests(${name} unit)
EOT
  ctest --test-dir "$dir" --output-on-failure 2>&1
}

# A good program's area passes, which shows the set-up works; then the two that must fail.
out=$(HARNESS_CRASH=none run_area good "$fixture"); rc=$?
echo "$out" | grep -q 'Fixture.Runs .*Passed' && [ "$rc" -eq 0 ] || fail "a good program's area: code $rc"$'\n'"$out"
echo "a good program's area: code $rc"

out=$(run_area empty "$no_tests"); rc=$?
echo "$out" | grep -q 'empty.ListsItsTests .*Failed' && [ "$rc" -ne 0 ] || fail "an area without tests passed"$'\n'"$out"
echo "a program without tests: code $rc"

for kind in null high; do
  out=$(HARNESS_CRASH=listing:$kind run_area crashed "$fixture"); rc=$?
  [ "$rc" -ne 0 ] && echo "$out" | grep -q 'Error running test executable' || fail "a $kind crash while listing passed"$'\n'"$out"
  echo "a $kind crash while listing: code $rc"
done
exit $failed
