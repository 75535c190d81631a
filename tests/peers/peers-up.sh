#!/bin/bash
# Starts the loopback peers in the background and waits until they listen.
#   peers-up.sh STATE_DIR FILES_DIR
# The peers stop by themselves when the process that ran this script ends (PEERS_OWNER overrides
# it), so a test run that is killed before its stop step leaves nothing behind.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
D=$1 F=$2
mkdir -p "$D"
"$here/make-certs.sh" "$D/certs"
if [ -f "$D/pid" ] && kill -0 "$(cat "$D/pid")" 2>/dev/null; then
  kill "$(cat "$D/pid")"; sleep 0.3
fi
rm -f "$D/ready"
setsid python3 "$here/peers.py" --dir "$D" --files "$F" --owner "${PEERS_OWNER:-$PPID}" </dev/null >"$D/peers.log" 2>&1 &
echo $! >"$D/pid"
for _ in $(seq 9000); do
  [ -f "$D/ready" ] && exit 0
  kill -0 "$(cat "$D/pid")" 2>/dev/null || { echo "peers did not start:"; cat "$D/peers.log"; exit 1; }
  sleep 0.1
done
echo "peers: not ready in time"; exit 1
