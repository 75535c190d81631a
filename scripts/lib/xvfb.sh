# Sourced: makes sure an X display exists. Uses DISPLAY when it answers, else starts Xvfb on a free
# display number and sets TALLISKO_XVFB_PID so the caller can stop it (tallisko_xvfb_stop).
tallisko_xvfb_start() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then return 0; fi
  local n
  for n in $(seq 90 140); do
    [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    export TALLISKO_XVFB_PID=$!  # exported: scripts the caller starts can tell its own Xvfb from a display
    export DISPLAY=:$n
    local i
    for i in $(seq 50); do xdpyinfo -display :$n >/dev/null 2>&1 && return 0; sleep 0.1; done
    kill $TALLISKO_XVFB_PID 2>/dev/null; unset TALLISKO_XVFB_PID
  done
  echo "no X display could be started" >&2; return 1
}
tallisko_xvfb_stop() {
  if [ -n "${TALLISKO_XVFB_PID:-}" ]; then
    "$WINESERVER" -w 2>/dev/null || true
    kill "$TALLISKO_XVFB_PID" 2>/dev/null || true
    wait "$TALLISKO_XVFB_PID" 2>/dev/null || true
    unset TALLISKO_XVFB_PID
  fi
}
