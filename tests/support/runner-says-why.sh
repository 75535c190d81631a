#!/bin/bash
# A test program that Wine cannot start fails with Wine's own reason and the wineserver's state in
# the test's output, so that a failure seen once says why. The case here is the fastest such ending
# known: a prefix whose wineserver folder record ("wineserver", naming the folder under /tmp) is
# empty. Wine then removes the record and ends with code 1 within milliseconds, before it loads
# the program.
#   runner-says-why.sh RUN_TEST_PROGRAM WORK_DIR
set -uo pipefail
runner=$1
work=$2
rm -rf "$work"
mkdir -p "$work/prefix"
: >"$work/prefix/wineserver"
chmod 400 "$work/prefix/wineserver"
WINEPREFIX=$work/prefix "$runner" "$work/absent.exe" >"$work/out" 2>&1
rc=$?
fail=0
if [ "$rc" -eq 0 ]; then echo "the runner passed a program that did not start"; fail=1; fi
for want in "fixed a temporary directory error" "absent.exe ended with code 1 after" \
            "wine-state: no wineserver folder" "wine-state: load average"; do
  grep -qF "$want" "$work/out" || { echo "missing from the runner's output: $want"; fail=1; }
done
if [ "$fail" -ne 0 ]; then echo "--- the runner's output:"; cat "$work/out"; exit 1; fi
rm -rf "$work"
