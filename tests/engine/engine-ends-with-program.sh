#!/bin/bash
# A program killed outright takes its browser engine with it: the holder program shows a browser
# control, reports its pid once the engine runs, and is killed from here by that pid; then no
# live process may be left in the engine's process group, and its data folder goes too.
#   engine-ends-with-program.sh ENGINE_HOLDER.exe OUT_DIR
set -euo pipefail
holder=$1
out=$2
wine=${WINELOADER:-/usr/lib/wine/wine64}
rm -rf "$out"
mkdir -p "$out"
win() { local p=$1; echo "Z:${p//\//\\}"; }

# Live (not zombie) processes of a process group.
live_members() { ps -e -o pgid= -o stat= | awk -v g="$1" '$1 == g && $2 !~ /^Z/' | wc -l; }
# True while the process runs (a zombie has ended).
alive() { ps -o stat= -p "$1" | grep -qv '^Z'; }

holder_pid=
group=
stop() {
  [ -n "$holder_pid" ] && kill -KILL "$holder_pid" 2>/dev/null || true
  [ -n "$group" ] && kill -KILL -- "-$group" 2>/dev/null || true
}
trap stop EXIT

"$wine" "$holder" "$(win "$out/report")" >"$out/holder.log" 2>&1 &
holder_pid=$!
for _ in $(seq 900); do [ -s "$out/report" ] && break; alive "$holder_pid" || break; sleep 0.1; done
if [ ! -s "$out/report" ]; then
  echo "the holder reported no running engine"
  cat "$out/holder.log"
  exit 1
fi
# The holder names its Windows pid; its Linux pid is the loader started here, which becomes the
# program (never a pid read inside Wine: Z:\proc\self there is the wineserver's, and killing
# that would end every Wine program of this session).
read -r windows_pid <"$out/report"
unix_pid=$holder_pid
tr '\0' ' ' </proc/"$unix_pid"/cmdline | grep -q engine_holder || { echo "pid $unix_pid is not the holder"; exit 1; }
pidfile=$(find "$WINEPREFIX/drive_c" -path "*tallisko-engine-$windows_pid-*" -name engine.pid 2>/dev/null | head -n 1)
[ -n "$pidfile" ] || { echo "no engine.pid for the holder's engine"; exit 1; }
group=$(cat "$pidfile")
case "$group" in ''|*[!0-9]*) echo "engine.pid holds no pid: '$group'"; exit 1 ;; esac
before=$(live_members "$group")
if [ "$before" -eq 0 ]; then
  echo "the engine's process group $group has no live process before the kill"
  exit 1
fi

kill -KILL "$unix_pid"
start=$(date +%s.%N)
for _ in $(seq 300); do [ "$(live_members "$group")" -eq 0 ] && break; sleep 0.1; done
left=$(live_members "$group")
took=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
if [ "$left" -ne 0 ]; then
  echo "$left of the engine's $before processes still run 30 s after its program was killed:"
  ps -e -o pid=,pgid=,stat=,args= | awk -v g="$group" '$2 == g'
  exit 1
fi
echo "the engine's $before processes ended $took s after its program was killed"
if alive "$unix_pid"; then echo "the holder itself still runs"; exit 1; fi

folder=$(dirname "$pidfile")
for _ in $(seq 100); do [ -e "$folder" ] || break; sleep 0.1; done
if [ -e "$folder" ]; then echo "the engine's data folder $folder is still there"; exit 1; fi
holder_pid=
group=
