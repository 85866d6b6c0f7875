# shellcheck shell=bash
# What the benchmark scripts share: their folders, their usage text, the
# Release build in build-bench/, and the Debian packages they may add.

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"
cache="${ACTORS_GRAPH_BENCH_CACHE:-$HOME/.cache/actors_graph_bench}"
source "$root/.ci/packages.sh"

# usage FIRST,LAST: those lines of the calling script's header, then exit 2.
usage_lines() {
  sed -n "$1p" "$0" | cut -c3- >&2
  exit 2
}

# build_targets TARGET...: a Release build without the tests; its log is shown only when it fails.
build_targets() {
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DACTORS_GRAPH_TESTS=OFF >/dev/null
  if ! cmake --build "$build" -j"$(nproc)" --target "$@" >"$build/build.log" 2>&1; then
    cat "$build/build.log" >&2
    exit 1
  fi
}

# ensure_package PKG-CONFIG-NAME DEBIAN-PACKAGE WHAT-IT-IS-FOR: installs it
# when pkg-config does not find it; without it the benchmark goes on and says so.
ensure_package() {
  pkg-config --exists "$1" 2>/dev/null && return
  ensure_packages "$2" pkgconf || echo "$(basename "$0"): could not install $2 for $3; going on without it" >&2
}

# ensure_imdb_set DIR GEN_IMDB-OPTION...: a synthetic IMDb in DIR/imdb, made
# once. The stamp names the options and the generator's sources, so a changed
# generator never leaves a stale set behind.
ensure_imdb_set() {
  local dir="$1"
  shift
  local stamp
  stamp="gen_imdb $* (sources $(cat "$root/tools/gen_imdb.cpp" "$root"/tools/synthetic/* | sha256sum | cut -c1-16))"
  [ -f "$dir/stamp.txt" ] && [ "$(cat "$dir/stamp.txt")" = "$stamp" ] && return
  echo "$(basename "$0"): generating a synthetic IMDb into $dir/imdb" >&2
  rm -rf "$dir"
  mkdir -p "$dir"
  "$build/tools/gen_imdb" --out "$dir/partial" "$@" >&2
  mv "$dir/partial" "$dir/imdb"
  printf '%s\n' "$stamp" >"$dir/stamp.txt"
}

# ensure_converted SET_DIR GRAPH_DIR IMDB_TO_GRAPH-OPTION...: the set made by
# ensure_imdb_set in SET_DIR, converted into GRAPH_DIR/data/data_actor_graph,
# again only when the set, the options or the converter changed.
ensure_converted() {
  local imdb="$1" data="$2/data"
  shift 2
  local stamp
  stamp="imdb_to_graph $* of $(cat "$imdb/stamp.txt") (converter $(find "$root/tools/imdb" -type f | sort | xargs cat | sha256sum | cut -c1-16))"
  [ -f "$data/stamp.txt" ] && [ "$(cat "$data/stamp.txt")" = "$stamp" ] && return
  rm -rf "$data"
  mkdir -p "$data"
  "$build/tools/imdb_to_graph" "$imdb/imdb" --out "$data/data_actor_graph" "$@" >&2
  printf '%s\n' "$stamp" >"$data/stamp.txt"
}
