#!/bin/bash
# The installer's part of scripts/demo, run with the loopback peers up and the Wine session started.
#   demo-installer.sh INSTALLER OUT
# Under the demo's own Xvfb it drives the install road and then the uninstall road with real clicks
# (tests/e2e's installer_demo) and saves a numbered screenshot of each step in OUT. On a display of
# your own it starts the installer for you to use.
set -euo pipefail
. "$(dirname "$0")/env.sh"
INSTALLER=$1
OUT=$2
mkdir -p "$OUT"

if [ -z "${TALLISKO_XVFB_PID:-}" ]; then
  echo "Starting the installer on $DISPLAY; the package server answers until you close it."
  "$WINE" "$INSTALLER"
  exit 0
fi

winpath() { local p; p=$(cd "$(dirname "$1")" && pwd)/$(basename "$1"); echo "Z:${p//\//\\}"; }

# A slowed package of many small files keeps the progress bar on the screen long enough for its pictures.
python3 -c 'import urllib.request; urllib.request.urlopen("http://localhost:8080/__mode?mode=slow&file=Tallisko-many.zip", timeout=10).read()'
rc=0
"$WINE" "$TALLISKO_BUILD/tests/e2e/installer_demo.exe" "$(winpath "$INSTALLER")" "$(winpath "$OUT")" || rc=$?
python3 -c 'import urllib.request; urllib.request.urlopen("http://localhost:8080/__mode?mode=ok&file=Tallisko.zip", timeout=10).read()'
echo "Screenshots of every step: $OUT"
exit $rc
