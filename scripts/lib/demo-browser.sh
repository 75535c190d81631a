#!/bin/bash
# The browser road of scripts/demo, run with the loopback peers up and the Wine session started.
#   demo-browser.sh OUT PEERS
# Under the demo's own Xvfb it opens each browser dialog of the host program over the peers' demo
# page (tests/browser_host's browser_host_demo) and saves a numbered screenshot of each in OUT. On a
# display of your own it starts the host program over that page for you to use.
set -euo pipefail
. "$(dirname "$0")/env.sh"
OUT=$1
PEERS=$2
mkdir -p "$OUT"
HOST=$TALLISKO_BUILD/tests/standins/browser_host/program/browser_host.exe
PAGE=https://localhost:8443/pages/host-demo.html

winpath() { local p; p=$(cd "$(dirname "$1")" && pwd)/$(basename "$1"); echo "Z:${p//\//\\}"; }

if [ -z "${TALLISKO_XVFB_PID:-}" ]; then
  echo "Starting the browser host on $DISPLAY over $PAGE; the peers answer until you close it."
  "$WINE" "$HOST" "--url=$PAGE" "--config=$(winpath "$OUT/browser_host.ini")"
  exit 0
fi

rc=0
"$WINE" "$TALLISKO_BUILD/tests/browser_host/browser_host_demo.exe" "$(winpath "$HOST")" "$(winpath "$OUT")" \
  "$(winpath "$PEERS/peers.log")" || rc=$?
echo "Screenshots of both dialogs: $OUT"
exit $rc
