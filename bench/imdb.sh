#!/usr/bin/env bash
# Benchmarks tools/imdb_to_graph on a synthetic IMDb from tools/gen_imdb, and
# actors_graph on the movie graph it converts. Builds in Release in
# build-bench/, generates the set into the cache once, then times each
# conversion RUNS times (wall time and peak memory of the process) and the
# whole program once. The report goes to standard output.
#
#   bench/imdb.sh FULL|SMALL [--runs N] [--skip-program]
#   bench/imdb.sh FULL|SMALL --graph movies|television [bench/run.sh option...]
#
# The second form runs the program's benchmark (bench/run.sh --graph) on one
# of the two graphs the set converts to, converted once: movies, the movie
# titles; television, every title an actor, actress or self plays in, each
# series one film with its episodes.
#
# FULL is about IMDb's own size (11,000,000 titles, 14,000,000 names, some
# 90,000,000 principals rows); SMALL 200,000 titles. The set is cached in
# ${ACTORS_GRAPH_BENCH_CACHE:-$HOME/.cache/actors_graph_bench}/imdb-SIZE/ and
# made again only when missing or when the generator changed.
set -euo pipefail

source "$(dirname "$0")/common.sh"

usage() { usage_lines 7,10; }

size="${1:-}"
[ $# -gt 0 ] && shift
case "$size" in
  FULL) generate=(--titles 11000000 --names 14000000) ;;
  SMALL) generate=(--titles 200000) ;;
  *) usage ;;
esac
runs=3
program=1
graph=""
if [ "${1:-}" = --graph ]; then
  [ $# -ge 2 ] || usage
  case "$2" in movies | television) graph="$2" ;; *) usage ;; esac
  shift 2
fi
while [ -z "$graph" ] && [ $# -gt 0 ]; do
  case "$1" in
    --runs) [ $# -ge 2 ] || usage; runs="$2"; shift ;;
    --skip-program) program=0 ;;
    *) usage ;;
  esac
  shift
done

set_dir="$cache/imdb-$size"
movies=(--title-types movie)
television=(--title-types movie,tvMovie,tvSeries,tvEpisode --categories actor,actress,self --episodes-as-series)

# The converter inflates with ISA-L when it is installed, with zlib otherwise.
ensure_isal() { ensure_package libisal libisal-dev "the converter's inflate"; }

build_tools() { build_targets gen_imdb imdb_to_graph actors_graph; }

# Runs a command under /usr/bin/time -v, its standard output kept.
timed() {
  /usr/bin/time -v -o "$set_dir/time.txt" "$@"
}

# "WALL s, peak PEAK MB" of the last timed command.
figures() {
  awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i] }
              /Maximum resident set size/ { kb = $2 }
              END { printf "%.1f s, peak %.0f MB\n", s, kb / 1024 }' "$set_dir/time.txt"
}

convert() {
  local name="$1"
  shift
  local out="$set_dir/$name/data/data_actor_graph"
  echo "== conversion '$name': imdb_to_graph $*"
  for run in $(seq "$runs"); do
    timed "$build/tools/imdb_to_graph" "$set_dir/imdb" --out "$out" "$@" 2>"$set_dir/$name/summary.txt"
    echo "run $run: $(figures)"
  done
  grep ': wrote ' "$set_dir/$name/summary.txt"
  python3 "$root/bench/largest_component.py" "$out"
}

ensure_isal
build_tools
ensure_imdb_set "$set_dir" "${generate[@]}"
if [ -n "$graph" ]; then
  case "$graph" in
    movies) ensure_converted "$set_dir" "$set_dir/movies" "${movies[@]}" ;;
    television) ensure_converted "$set_dir" "$set_dir/television" "${television[@]}" ;;
  esac
  exec "$root/bench/run.sh" --graph "$set_dir/$graph" "$@"
fi
inflate=zlib
pkg-config --exists libisal 2>/dev/null && inflate=ISA-L
echo "== set: $(du -sh --apparent-size "$set_dir/imdb" | cut -f1) gzipped; $(nproc) cores; inflated with $inflate"
mkdir -p "$set_dir/movies" "$set_dir/television"
convert movies "${movies[@]}"
convert television "${television[@]}"
if [ "$program" = 1 ]; then
  echo "== actors_graph on the movie graph (whole run, console to a file)"
  mkdir -p "$set_dir/movies/run"
  cd "$set_dir/movies/run"
  timed "$build/actors_graph" result >log.txt
  figures
fi
