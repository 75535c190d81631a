#!/bin/bash
# Stops the peers started by peers-up.sh.
#   peers-down.sh STATE_DIR
D=$1
[ -f "$D/pid" ] || exit 0
pid=$(cat "$D/pid")
kill "$pid" 2>/dev/null || true
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -9 "$pid" 2>/dev/null || true
rm -f "$D/pid"
exit 0
