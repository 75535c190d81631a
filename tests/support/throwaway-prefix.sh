#!/bin/bash
# A throwaway copy of the run's Wine prefix, with a wineserver and a desktop of its own, for tests
# that point code at the system's own folders (the root of the drive, the Windows folder, the
# profiles): whatever a regression there deletes is lost with the copy, never in the prefix the
# other tests use.
#   throwaway-prefix.sh setup DIR     copy $WINEPREFIX to DIR and start its session
#   throwaway-prefix.sh cleanup DIR   end that session (its own processes only) and remove DIR
# Tests run in it with ENVIRONMENT WINEPREFIX=DIR; they find the marker file
# C:\windows\tallisko-throwaway-prefix there and nowhere else.
set -euo pipefail
action=$1 dir=$2
: "${WINEPREFIX:?}" "${WINESERVER:?}" "${WINELOADER:?}"
stop() {
  if [ -f "$dir.holder" ]; then
    kill -- "-$(cat "$dir.holder")" 2>/dev/null || true
    rm -f "$dir.holder"
  fi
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
    export WINEPREFIX=$dir
    "$WINESERVER" -p </dev/null >/dev/null 2>&1  # a daemon: it must not hold CTest's pipes
    # The desktop stays up with no pipes of a test attached (see scripts/lib/wine-session.sh).
    setsid bash -c 'sleep infinity | "$0" cmd /c pause' "$WINELOADER" </dev/null >/dev/null 2>&1 &
    echo $! >"$dir.holder"
    "$WINELOADER" cmd /c exit </dev/null >/dev/null 2>&1 || true
    ;;
  cleanup)
    stop
    rm -rf "$dir"
    ;;
  *) echo "usage: $0 setup|cleanup DIR" >&2; exit 2 ;;
esac
