#!/bin/bash
# A throwaway copy of the run's Wine prefix for tests that point code at the system's own folders
# (the root of the drive, the Windows folder, the profiles): whatever a regression there deletes is
# lost with the copy, never in the prefix the other tests use.
#   throwaway-prefix.sh setup DIR     copy $WINEPREFIX to DIR
#   throwaway-prefix.sh cleanup DIR   end the copy's wineserver and processes (its own only), remove DIR
# A test in the copy starts a wineserver and a desktop of the copy's own, which end a few seconds
# after it (the test holds the display's lock, "desktop", until then: a second desktop on the
# display must not meet another test's windows).
# Tests run in it with ENVIRONMENT WINEPREFIX=DIR; they find the marker file
# C:\windows\tallisko-throwaway-prefix there and nowhere else.
set -euo pipefail
action=$1 dir=$2
: "${WINEPREFIX:?}" "${WINESERVER:?}"
stop() {
  if [ -d "$dir" ]; then
    WINEPREFIX=$dir "$WINESERVER" -k 2>/dev/null || true
    WINEPREFIX=$dir "$WINESERVER" -w 2>/dev/null || true
  fi
}
case $action in
  setup)
    stop
    rm -rf "$dir"
    cp -a --reflink=auto "$WINEPREFIX" "$dir"
    touch "$dir/drive_c/windows/tallisko-throwaway-prefix"
    ;;
  cleanup)
    stop
    rm -rf "$dir"
    ;;
  *) echo "usage: $0 setup|cleanup DIR" >&2; exit 2 ;;
esac
