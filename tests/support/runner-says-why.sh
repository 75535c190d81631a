#!/bin/bash
# A test program that does not start fails with Wine's own reason and the wineserver's state in the
# test's output, so that a failure seen once says why. Such endings:
# - a prefix whose wineserver folder record ("wineserver", naming the folder under /tmp) is empty:
#   Wine then removes the record and ends with code 1 within milliseconds, before it loads the
#   program, and no wineserver is there;
# - a program whose DLL the loader does not find, in the run's own prefix: only the loader's error
#   channel, which the run otherwise keeps quiet, names the DLL;
# - a loader that a signal ended, and one that returned a status of its own above 128.
#   runner-says-why.sh RUN_TEST_PROGRAM WORK_DIR PROGRAM_WITHOUT_ITS_DLL
set -uo pipefail
runner=$1
work=$2
needs_dll=$3
rm -rf "$work"
mkdir -p "$work/prefix"
fail=0

# expect NAME OUTPUT_FILE EXIT_STATUS TEXT...: the runner failed the program and said each TEXT.
expect() {
  local name=$1 out=$2 rc=$3
  shift 3
  local bad=0
  if [ "$rc" -eq 0 ]; then echo "$name: the runner passed a program that did not start"; bad=1; fi
  for want in "$@"; do
    grep -qF -- "$want" "$out" || { echo "$name: missing from the runner's output: $want"; bad=1; }
  done
  if [ "$bad" -ne 0 ]; then echo "--- $name: the runner's output:"; cat "$out"; fail=1; fi
}

: >"$work/prefix/wineserver"
chmod 400 "$work/prefix/wineserver"
WINEPREFIX=$work/prefix "$runner" "$work/absent.exe" >"$work/no-server" 2>&1
expect "no wineserver" "$work/no-server" $? "fixed a temporary directory error" "absent.exe ended with code 1 after" \
  "wine-state: no wineserver folder" "wine-state: load average"

"$runner" "$needs_dll" >"$work/no-dll" 2>&1
expect "no DLL" "$work/no-dll" $? "err:module:import_dll Library absent_dll.dll" \
  "needs_absent_dll.exe ended with code" "its socket is there; wineserver processes: " "wine-state: load average"
if grep -qF "wineserver processes: none" "$work/no-dll"; then
  echo "no DLL: the run's wineserver was not found"; cat "$work/no-dll"; fail=1
fi

# A loader killed by a signal is named as possibly so; a status that is a program's own (the test
# programs' crash code, 173) names no signal.
for end in "kill -KILL \$\$:signal 9 (SIGKILL)" "exit 173:"; do
  printf '#!/bin/bash\n%s\n' "${end%%:*}" >"$work/loader"
  chmod +x "$work/loader"
  WINELOADER=$work/loader "$runner" "$work/absent.exe" >"$work/ended" 2>&1
  expect "loader: ${end%%:*}" "$work/ended" $? "absent.exe ended with code" "${end#*:}"
  if [ -z "${end#*:}" ] && grep -qF "signal" "$work/ended"; then
    echo "loader: ${end%%:*}: a signal named for a program's own status"; cat "$work/ended"; fail=1
  fi
done

if [ "$fail" -ne 0 ]; then exit 1; fi
rm -rf "$work"
