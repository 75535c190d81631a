# Common paths of the build and test scripts. Sourced, never run.
# Everything that is built or downloaded lives outside the checkout, under $TALLISKO_CACHE.
TALLISKO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
TALLISKO_CACHE=${TALLISKO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tallisko}
TALLISKO_HOST=x86_64-w64-mingw32
TALLISKO_JOBS=${TALLISKO_JOBS:-$(nproc)}

# The dependency prefix is keyed by the recipe, so a change of the recipe builds a new one.
tallisko_deps_key() {
  cat "$TALLISKO_ROOT/scripts/lib/build-deps.sh" "$TALLISKO_ROOT/cmake/mingw64.cmake" | sha256sum | cut -c1-16
}
TALLISKO_DEPS=$TALLISKO_CACHE/deps-$(tallisko_deps_key)
TALLISKO_PREFIX=$TALLISKO_DEPS/prefix

tallisko_wine_key() {
  cat "$TALLISKO_ROOT/scripts/lib/wine-prefix.sh" | sha256sum | cut -c1-16
}
export WINEPREFIX=${TALLISKO_WINEPREFIX:-$TALLISKO_CACHE/wine-$(tallisko_wine_key)}
export WINELOADER=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
WINE=/usr/lib/wine/wine64

TALLISKO_BUILD=${TALLISKO_BUILD:-$TALLISKO_ROOT/build}

# Prints a step's name and wall time; on failure shows the log's tail and stops the script.
tallisko_step() {
  local name=$1; shift
  local log=${TALLISKO_LOGS:-/tmp}/$name.log
  local t0=$SECONDS
  if ! "$@" >"$log" 2>&1; then
    echo "FAILED: $name (log: $log)" >&2
    tail -n 30 "$log" >&2
    exit 1
  fi
  printf '  %-20s %4d s\n' "$name" $((SECONDS - t0))
}
