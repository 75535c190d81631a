# Sourced: an X display and a persistent wineserver for a run of many Wine processes.
# tallisko_wine_session_start / tallisko_wine_session_stop
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
tallisko_wine_session_start() {
  tallisko_xvfb_start
  "$WINESERVER" -p 2>/dev/null || true
  # The first process starts the desktop; later ones start in a fraction of a second.
  "$WINE" cmd /c exit >/dev/null 2>&1 || true
}
tallisko_wine_session_stop() {
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
  tallisko_xvfb_stop
}
