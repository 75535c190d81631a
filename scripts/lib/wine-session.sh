# Sourced: an X display and a persistent wineserver for a run of many Wine processes.
# tallisko_fresh_prefix DIR / tallisko_wine_session_start / tallisko_wine_session_stop
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
# A fresh copy of the bootstrap's Wine prefix for one run: what a run installs, registers or breaks
# never reaches a later run, and the run's wineserver (one per prefix) is its own to end.
tallisko_fresh_prefix() {
  local dir=$1
  [ -f "$WINEPREFIX/ready" ] || { echo "no Wine prefix at $WINEPREFIX: run scripts/bootstrap" >&2; return 1; }
  rm -rf "$dir"
  cp -a --reflink=auto "$WINEPREFIX" "$dir"
  export WINEPREFIX=$dir
}
tallisko_wine_session_start() {
  tallisko_xvfb_start
  "$WINESERVER" -p 2>/dev/null || true
  # The desktop process (explorer) ends a moment after its last user and is started again by the
  # next program that needs it, with that program's standard handles: a test's output pipe then
  # stays open after the test ended, and CTest waits for it until the test's time-out. A program
  # that waits for the whole session keeps the desktop, started here with no pipes, alive.
  sleep infinity </dev/null 2>/dev/null | setsid "$WINE" cmd /c pause >/dev/null 2>&1 &
  TALLISKO_DESKTOP_HOLDER=$(jobs -p %+)
  # The first process starts the desktop; later ones start in a fraction of a second.
  "$WINE" cmd /c exit >/dev/null 2>&1 || true
}
tallisko_wine_session_stop() {
  if [ -n "${TALLISKO_DESKTOP_HOLDER:-}" ]; then
    kill "$TALLISKO_DESKTOP_HOLDER" 2>/dev/null || true
    unset TALLISKO_DESKTOP_HOLDER
  fi
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
  tallisko_xvfb_stop
}
