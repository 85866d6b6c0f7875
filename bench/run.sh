#!/usr/bin/env bash
# Benchmarks the program on a generated graph of one size: builds in Release
# in build-bench/, generates the graph into the cache unless it is there
# already, and runs the benchmark. The report goes to standard output.
#
#   bench/run.sh S|M|L|XL|XXL|--graph DIR [--engine fast|one_by_one|map] [--skip LIST]
#                         [--map-engine|--no-map-engine] [--mult12|--no-mult12]
#                         [--igraph|--no-igraph] [--threads N]
#
# --graph DIR benchmarks the graph in DIR/data/data_actor_graph/ as it is
# (say, one converted from IMDb; bench/imdb.sh names two), writing its runs
# beside it, in DIR/run/ and DIR/bench/. The map engine and igraph are off
# unless asked for; --mult12 needs a generated graph, so it is refused.
# --threads N ranks with N workers, in the program's run too, instead of 12.
# LIST: comma-separated stages to leave out: program, sample, closeness,
# harmonic, table, map-timing (the map engine timed on the main graph).
# By default S and M add the reference comparison (--mult12: result files
# compared byte for byte on the same graph with identifiers times 12, fast
# against one_by_one; --map-engine: the map engine timed beside the chosen one
# and added to that comparison), and S adds igraph (installed with apt-get when missing). Graphs are cached in
# ${ACTORS_GRAPH_BENCH_CACHE:-$HOME/.cache/actors_graph_bench}/SIZE/ and made
# again only when missing or when the generator or its options changed.
set -euo pipefail

source "$(dirname "$0")/common.sh"

usage() { usage_lines 6,9; }

size="${1:-}"
[ $# -gt 0 ] && shift
case "$size" in
  --graph)
    [ $# -ge 1 ] || usage
    graph_dir="$1"
    shift
    map_engine=0; mult12=0; igraph=0
    ;;
  S) graph=(--actors 5000); map_engine=1; mult12=1; igraph=1 ;;
  M) graph=(--actors 100000 --films 40000 --relations 400000); map_engine=1; mult12=1; igraph=0 ;;
  L) graph=(--actors 1000000 --films 250000 --relations 4000000); map_engine=0; mult12=0; igraph=0 ;;
  XL) graph=(--actors 2000000 --films 500000 --relations 10000000); map_engine=0; mult12=0; igraph=0 ;;
  XXL) graph=(); map_engine=0; mult12=0; igraph=0 ;;
  *) usage ;;
esac

passed=()
while [ $# -gt 0 ]; do
  case "$1" in
    --map-engine) map_engine=1 ;;
    --no-map-engine) map_engine=0 ;;
    --mult12) mult12=1 ;;
    --no-mult12) mult12=0 ;;
    --igraph) igraph=1 ;;
    --no-igraph) igraph=0 ;;
    --engine | --skip | --threads)
      [ $# -ge 2 ] || usage
      passed+=("$1" "$2")
      shift
      ;;
    *) usage ;;
  esac
  shift
done

# The peer is optional: without it the benchmark says so and goes on.
ensure_igraph() { ensure_package igraph libigraph-dev "the igraph peer"; }

build_bench() {
  if [ "$size" = XXL ]; then
    build_targets actors_graph_bench gen_imdb imdb_to_graph
  else
    build_targets actors_graph_bench
  fi
}

# The stamp names the options and the generator's source, so a changed
# generator never leaves a stale graph behind.
ensure_graph() {
  local name="$1"
  shift
  local data="$cache/$name/data"
  local stamp
  stamp="gen_graph $* (sources $(cat "$root/tools/gen_graph.cpp" "$root"/tools/synthetic/* | sha256sum | cut -c1-16))"
  [ -f "$data/stamp.txt" ] && [ "$(cat "$data/stamp.txt")" = "$stamp" ] && return
  echo "run.sh: generating $name into $data" >&2
  rm -rf "$data"
  mkdir -p "$data"
  "$build/tools/gen_graph" --out "$data/partial" "$@" >&2
  mv "$data/partial" "$data/data_actor_graph"
  printf '%s\n' "$stamp" >"$data/stamp.txt"
}

# XXL has television's shape: a synthetic IMDb of IMDb's own size (the set
# bench/imdb.sh FULL makes), converted with the movie and television title
# types below, each episode a film of its own.
ensure_television_graph() {
  ensure_imdb_set "$cache/imdb-FULL" --titles 11000000 --names 14000000
  ensure_converted "$cache/imdb-FULL" "$cache/XXL" --title-types movie,tvMovie,tvSeries,tvEpisode
}

[ "$size" = --graph ] && [ "$mult12" = 1 ] && usage
[ "$igraph" = 1 ] && ensure_igraph
build_bench
if [ "$size" = --graph ]; then
  [ -d "$graph_dir/data/data_actor_graph" ] || { echo "run.sh: no folder $graph_dir/data/data_actor_graph" >&2; exit 2; }
  args=(--label "$(basename "$graph_dir")" --graph "$graph_dir")
elif [ "$size" = XXL ]; then
  ensure_television_graph
  args=(--label "$size" --graph "$cache/$size")
else
  ensure_graph "$size" "${graph[@]}"
  args=(--label "$size" --graph "$cache/$size")
fi
args+=("${passed[@]}")
[ "$map_engine" = 1 ] && args+=(--map-engine)
if [ "$mult12" = 1 ]; then
  ensure_graph "${size}12" "${graph[@]}" --mult12
  args+=(--mult12-graph "$cache/${size}12")
fi
[ "$igraph" = 1 ] && args+=(--igraph)
exec "$build/bench/harness/actors_graph_bench" "${args[@]}"
