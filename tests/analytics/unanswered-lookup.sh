#!/bin/bash
# A process whose analytics collector is a name that the resolver never answers ends as soon as its
# work is done: leaving the program must not wait on the name lookup.
#   unanswered-lookup.sh EXIT_CHILD.exe OUT_DIR
# The run's own name server (silent_dns.py) takes the queries and never answers; the child sees it
# through a resolv.conf of its own, bind-mounted in a mount namespace of its own, which also makes
# each lookup last 150 s (five tries of 30 s) before the resolver gives up.
set -euo pipefail
child=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
wine=${WINELOADER:-/usr/lib/wine/wine64}
host=collector.tallisko.test
rm -rf "$out"
mkdir -p "$out"
win() { local p=$1; echo "Z:${p//\//\\}"; }

python3 "$here/silent_dns.py" "$out/queries" &
dns=$!
child_pid=
stop() {
  [ -n "$child_pid" ] && kill "$child_pid" 2>/dev/null || true
  kill "$dns" 2>/dev/null || true
}
trap stop EXIT
for _ in $(seq 100); do grep -q '^ready$' "$out/queries" 2>/dev/null && break; sleep 0.1; done
grep -q '^ready$' "$out/queries" || { echo "the name server did not start"; exit 1; }
printf 'nameserver 127.0.0.1\noptions timeout:30 attempts:5\n' >"$out/resolv.conf"

unshare --mount -- bash -c 'mount --bind "$1" /etc/resolv.conf && shift && exec "$@"' bind \
  "$out/resolv.conf" "$wine" "$child" lookup "$(win "$out/cookie")" "$(win "$out/go")" "$host" &
child_pid=$!

# Once the collector's name has been asked for, the sender is inside the lookup: then the child
# may end.
for _ in $(seq 600); do grep -qx "$host" "$out/queries" && break; sleep 0.1; done
grep -qx "$host" "$out/queries" || { echo "the child never asked for $host"; exit 1; }
touch "$out/go"
start=$(date +%s.%N)
for _ in $(seq 600); do kill -0 "$child_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$child_pid" 2>/dev/null; then
  echo "the process still waits on the lookup 60 s after its work ended"
  exit 1
fi
rc=0
wait "$child_pid" || rc=$?
child_pid=
echo "the process ended $(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }') s after it was let go, with code $rc"
[ "$rc" -eq 0 ]
