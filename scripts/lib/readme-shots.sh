#!/bin/bash
# Makes the README's pictures of the installer's window in docs/: at 100 % and at 150 % scale
# (LogPixels 96 and 144), each in a scratch Wine prefix on an Xvfb of its own, by driving the real
# installer with installer_demo --window against the loopback peers. Run after scripts/build.
#   scripts/lib/readme-shots.sh
set -euo pipefail
. "$(dirname "$0")/env.sh"
INSTALLER=$TALLISKO_BUILD/installer/TalliskoSetup.exe
DEMO=$TALLISKO_BUILD/tests/e2e/installer_demo.exe
DOCS=$TALLISKO_ROOT/docs
PEERS=$TALLISKO_BUILD/peers
[ -f "$INSTALLER" ] && [ -f "$DEMO" ] || { echo "build first: scripts/build" >&2; exit 1; }
mkdir -p "$DOCS"
winpath() { echo "Z:${1//\//\\}"; }

"$TALLISKO_ROOT/tests/peers/peers-up.sh" "$PEERS" "$TALLISKO_BUILD/package"
XVFB=
SCRATCH=
stop_session() {
  if [ -n "$SCRATCH" ]; then
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w 2>/dev/null || true
    rm -rf "$SCRATCH"
    SCRATCH=
  fi
  if [ -n "$XVFB" ]; then kill "$XVFB" 2>/dev/null || true; wait "$XVFB" 2>/dev/null || true; XVFB=; fi
}
trap 'stop_session; "$TALLISKO_ROOT/tests/peers/peers-down.sh" "$PEERS"' EXIT

# shoot DPI SUFFIX STEP...: the window at that DPI; each STEP's picture becomes docs/installer-STEP-SUFFIX.png
shoot() {
  local dpi=$1 suffix=$2; shift 2
  local n
  for n in $(seq 150 199); do [ -e /tmp/.X$n-lock ] || break; done
  Xvfb :$n -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB=$!
  export DISPLAY=:$n
  for _ in $(seq 50); do xdpyinfo -display ":$n" >/dev/null 2>&1 && break; sleep 0.1; done
  SCRATCH=$(mktemp -d /tmp/tallisko-shots.XXXXXX)
  "$TALLISKO_ROOT/scripts/lib/wine-prefix.sh" "$SCRATCH/prefix"
  export WINEPREFIX=$SCRATCH/prefix
  "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  "$WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1920x1200 /f >/dev/null
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w
  "$WINE" "$DEMO" "$(winpath "$INSTALLER")" "$(winpath "$SCRATCH/out")" --window || rc=1
  local step
  for step in "$@"; do
    cp "$(ls "$SCRATCH"/out/*-"$step".png | head -n 1)" "$DOCS/installer-$step-$suffix.png" || rc=1
    echo "  docs/installer-$step-$suffix.png"
  done
  stop_session
}

rc=0
shoot 96 100 notice-ticked uninstaller
shoot 144 150 notice-ticked
exit $rc
