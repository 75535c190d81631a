#!/bin/bash
# Ends what is left of browser engines that tests started: each engine's process group, named by
# the "engine.pid" its launch script wrote into its data folder in the run's Wine prefix.
set -u
[ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX/drive_c" ] || exit 0
find "$WINEPREFIX/drive_c" -path '*tallisko-engine-*' -name engine.pid 2>/dev/null | while read -r f; do
  pid=$(cat "$f" 2>/dev/null)
  case "$pid" in ''|*[!0-9]*) continue ;; esac
  if kill -0 -- "-$pid" 2>/dev/null; then
    echo "ending the engine left running in $(dirname "$f")"
    kill -KILL -- "-$pid" 2>/dev/null
  fi
done
exit 0
