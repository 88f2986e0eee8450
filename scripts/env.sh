# Shared settings of the build scripts; sourced, not run.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
: "${LOFTBOOK_JOBS:=$(nproc)}"
export LOFTBOOK_BAKE_CACHE="${LOFTBOOK_BAKE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/loftbook/bake}"

# configure_and_build PRESET [TARGET...]
configure_and_build() {
  local preset="$1"
  shift
  if [[ ! -f "$root/build/$preset/build.ninja" ]]; then
    cmake --preset "$preset" -S "$root" >/dev/null
  fi
  cmake --build "$root/build/$preset" -j "$LOFTBOOK_JOBS" ${1:+--target "$@"}
}
