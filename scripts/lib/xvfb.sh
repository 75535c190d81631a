# Sourced: makes sure an X display exists. Uses DISPLAY when it answers, else starts Xvfb on a free
# display number and sets TALLISKO_XVFB_PID so the caller can stop it (tallisko_xvfb_stop).
tallisko_xvfb_start() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then return 0; fi
  # Xvfb picks a free display number itself and names it once it accepts clients. It listens only
  # on its abstract socket, which belongs to the network namespace: a run in a network of its own
  # cannot reach another run's display, nor the other run its own.
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -nolisten unix 3>"$fdfile" >/dev/null 2>&1 &
  export TALLISKO_XVFB_PID=$!  # exported: scripts the caller starts can tell its own Xvfb from a display
  local i n=""
  for i in $(seq 100); do
    n=$(head -n 1 "$fdfile" 2>/dev/null)
    [ -n "$n" ] && break
    kill -0 "$TALLISKO_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$fdfile"
  if [ -n "$n" ] && xdpyinfo -display ":$n" >/dev/null 2>&1; then
    export DISPLAY=:$n
    return 0
  fi
  kill "$TALLISKO_XVFB_PID" 2>/dev/null; unset TALLISKO_XVFB_PID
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
