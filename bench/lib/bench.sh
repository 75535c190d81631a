# Sourced by the bench's run scripts: a run of its own (network, Wine prefix, X display,
# wineserver, loopback peers) and the helpers that time, pick and print figures.
set -euo pipefail
BENCH_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$BENCH_ROOT/../scripts/lib/env.sh"
. "$BENCH_ROOT/../scripts/lib/wine-session.sh"
B=$TALLISKO_BUILD/bench
PKG=$B/packages

# Runs the calling script again in a network of its own (only loopback): the peers' fixed ports,
# the X display and the wineserver of the run meet no other run on the machine.
bench_own_network() {
  if [ -z "${TALLISKO_NETWORK:-}" ]; then exec "$TALLISKO_ROOT/scripts/lib/in-own-network" "$@"; fi
}

bench_build() { "$TALLISKO_ROOT/scripts/build" --target "$@" >/dev/null; }

# A fresh copy of the Wine prefix, an X display, a wineserver and the peers serving $PKG; all
# stopped when the script ends.
bench_session_start() {
  tallisko_fresh_prefix "$B/wine"
  if [ "${TALLISKO_NETWORK:-}" = own ]; then export TALLISKO_PEERS_LOCK=$B/peers.lock; fi
  tallisko_wine_session_start
  # The peers show the certificates whose CA the build trusts.
  local anchors
  anchors=$(sed -n 's/^TALLISKO_TRUST_ANCHORS:FILEPATH=//p' "$TALLISKO_BUILD/CMakeCache.txt")
  rm -rf "$B/peers/certs" && mkdir -p "$B/peers" && cp -a "$(dirname "$anchors")" "$B/peers/certs"
  "$TALLISKO_ROOT/tests/peers/peers-up.sh" "$B/peers" "$PKG" >/dev/null
  trap bench_session_stop EXIT
  CA=$B/peers/certs/testca.pem
  URL=https://localhost:8443/files
}
bench_session_stop() {
  "$TALLISKO_ROOT/tests/peers/peers-down.sh" "$B/peers"
  tallisko_wine_session_stop >/dev/null 2>&1
}

winpath() { echo "Z:${1//\//\\}"; }
now() { date +%s.%N; }
since() { echo "$(now) - $1" | bc; }
best() { printf '%s\n' "$@" | sort -g | head -n 1; }
# A value of a "key=value ..." line.
field() { tr -d '\r' | tr ' ' '\n' | sed -n "s/^$1=//p"; }
# a / b rounded to two places, with its leading zero: 0.87, 1.21.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b <= 0) print "n/a"; else printf "%.2f\n", a / b }'; }
# Seconds (or any figure) rounded to two places; `list2` does it for each of its arguments.
round2() { awk -v a="$1" 'BEGIN { printf "%.2f\n", a }'; }
list2() { local v out=(); for v in "$@"; do out+=("$(round2 "$v")"); done; echo "${out[*]}"; }
# "VALUE   goal <= GOAL: met" (or "MISSED") for a figure whose goal is an upper bound.
goal() { awk -v v="$1" -v g="$2" 'BEGIN { printf "%s   goal <= %s: %s\n", v, g, (v + 0 <= g + 0 ? "met" : "MISSED") }'; }
