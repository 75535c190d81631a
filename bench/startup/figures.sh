# Sourced by the bench's run scripts once bench_session_start has run:
#   startup_figures ROUNDS FIRST_NUMBER
# Start-up: from the process's start to the main window's first painted frame, against a bare
# Win32 window that paints one bitmap of the same size (goal: 1.5 x), and against the same bare
# window doing also the least the installer's window needs from the system (its pictures decoded
# through WIC, its texts drawn through GDI+, the frame handed to a layered window): that window's
# time is Wine's share of ours, the gap between the two bare windows what those system parts add
# under Wine. Idle: the shown window left
# alone for 10 s, the pointer away from it, wakes no more often than the bare window; then the same
# with the pointer resting on it (shown, no goal). Both are watched from outside by
# startup_observer; the programs carry nothing for it.
startup_figures() {
  local rounds=$1 n=$2 r out w="" h=""
  local observer=$TALLISKO_BUILD/bench/startup/startup_observer.exe
  local bare=$TALLISKO_BUILD/bench/startup/bare_window.exe look=$TALLISKO_BUILD/bench/startup/bare_window_look.exe
  local setup=$TALLISKO_BUILD/installer/TalliskoSetup.exe
  # The package path answers with a real package, so the window shows its size as it would.
  curl -s --cacert "$CA" "https://localhost:8443/__mode?file=bench-256.zip" >/dev/null
  local o_shown=() o_frame=() o_scpu=() o_cpu=() o_wake=() o_pics=() o_woke=() o_hcpu=() o_hwake=() o_hwoke=()
  local b_shown=() b_frame=() b_scpu=() b_cpu=() b_wake=() b_hcpu=() b_hwake=() gap=""
  local l_shown=() l_frame=() l_scpu=() l_pics=()
  for r in $(seq "$rounds"); do
    out=$("$WINE" "$observer" SOUIHOST "$(winpath "$setup")") || true
    [ "$(echo "$out" | field code)" = 0 ] || { echo "watching the installer failed: $out" >&2; exit 1; }
    o_shown+=("$(echo "$out" | field window_ms)"); o_frame+=("$(echo "$out" | field frame_ms)")
    o_scpu+=("$(echo "$out" | field startup_cpu_ms)"); o_pics+=("$(echo "$out" | field pictures)")
    o_cpu+=("$(echo "$out" | field idle_cpu_ms)"); o_wake+=("$(echo "$out" | field idle_wakeups)"); o_woke+=("$(echo "$out" | field woke)")
    o_hcpu+=("$(echo "$out" | field hover_cpu_ms)"); o_hwake+=("$(echo "$out" | field hover_wakeups)"); o_hwoke+=("$(echo "$out" | field hover_woke)")
    w=$(echo "$out" | field width); h=$(echo "$out" | field height); gap=$(echo "$out" | field sample_gap_ms)
    out=$("$WINE" "$observer" TalliskoBenchBareWindow "$(winpath "$bare")" "$w" "$h") || true
    [ "$(echo "$out" | field code)" = 0 ] || { echo "watching the bare window failed: $out" >&2; exit 1; }
    b_shown+=("$(echo "$out" | field window_ms)"); b_frame+=("$(echo "$out" | field frame_ms)")
    b_scpu+=("$(echo "$out" | field startup_cpu_ms)")
    b_cpu+=("$(echo "$out" | field idle_cpu_ms)"); b_wake+=("$(echo "$out" | field idle_wakeups)")
    b_hcpu+=("$(echo "$out" | field hover_cpu_ms)"); b_hwake+=("$(echo "$out" | field hover_wakeups)")
    out=$("$WINE" "$observer" --start-up-only TalliskoBenchBareWindow "$(winpath "$look")" "$w" "$h") || true
    [ "$(echo "$out" | field code)" = 0 ] || { echo "watching the bare window with the installer's look failed: $out" >&2; exit 1; }
    l_shown+=("$(echo "$out" | field window_ms)"); l_frame+=("$(echo "$out" | field frame_ms)")
    l_scpu+=("$(echo "$out" | field startup_cpu_ms)"); l_pics+=("$(echo "$out" | field pictures)")
  done
  local of bf lf ow bw
  of=$(best "${o_frame[@]}"); bf=$(best "${b_frame[@]}"); lf=$(best "${l_frame[@]}")
  ow=$(best "${o_wake[@]}"); bw=$(best "${b_wake[@]}")
  echo "$n. start-up: process start to the main window's first painted frame (rounds: $rounds; ms)"
  echo "   ours: window visible ${o_shown[*]}; first frame on the screen ${o_frame[*]} (screen sampled every ${gap} ms)"
  echo "   ours, pictures of the window's area in the last round (ms: share agreeing with the settled look): ${o_pics[-1]//,/ }"
  echo "   bare Win32 window painting one ${w} x ${h} bitmap: window visible ${b_shown[*]}; first frame ${b_frame[*]}"
  echo "   the same bare window with the installer's pictures (WIC), texts (GDI+, its font) and layered hand-over, on one thread:" \
    "window visible ${l_shown[*]}; first frame ${l_frame[*]} (its pictures in the last round: ${l_pics[-1]//,/ })"
  echo "   CPU time the process used until its window settled: ours ${o_scpu[*]}, bare ${b_scpu[*]}," \
    "bare with the installer's look ${l_scpu[*]}"
  echo "   ours / bare (best of each): $(goal "$(ratio "$of" "$bf")" 1.50)"
  echo "   ours / bare window with the same pictures, texts and layered hand-over (best of each): $(ratio "$of" "$lf")" \
    "  (no goal: that window's $lf ms is Wine's share of ours; $(awk -v a="$of" -v b="$lf" 'BEGIN {
      if (a >= b) printf "the other %.1f ms ours", a - b; else printf "ours ends %.1f ms before it", b - a }'))"
  echo "   gap between the two bare windows (best of each): $(awk -v a="$lf" -v b="$bf" 'BEGIN { printf "%.1f", a - b }') ms:" \
    "what Wine's font list, WIC, GDI+ and layering add"
  echo "$((n + 1)). idle: the shown window left alone for 10 s, the pointer away from it (rounds: $rounds)"
  echo "   (wake-ups: the times the process's threads went to sleep, as the kernel counts them; under Wine each wait for the wineserver's answer is one)"
  echo "   ours: wake-ups ${o_wake[*]}, CPU ${o_cpu[*]} ms; by thread (Linux id) in the last round: ${o_woke[-1]//,/ }"
  echo "   bare window: wake-ups ${b_wake[*]}, CPU ${b_cpu[*]} ms"
  echo "   wake-ups, ours (best) against the bare window's (best): $ow against $bw   goal: no more: $([ "$ow" -le "$bw" ] && echo met || echo MISSED)"
  echo "   then 10 s more with the pointer resting on the window: ours wake-ups ${o_hwake[*]}, CPU ${o_hcpu[*]} ms" \
    "(by thread in the last round: ${o_hwoke[-1]//,/ }); bare wake-ups ${b_hwake[*]}, CPU ${b_hcpu[*]} ms"
}
