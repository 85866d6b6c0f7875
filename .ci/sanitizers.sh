#!/usr/bin/env bash
# CI stage: the whole test suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the threaded ranking tests and one whole
# run of the program on a generated graph under ThreadSanitizer. Any report
# ends the process that made it, so it fails the stage.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
source .ci/sanitizer_toolchain.sh
# g++, the compiler the program ships with, so the checked code is the shipped code.
ensure_packages g++ libasan8 libubsan1 libtsan2

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

# The test suites that run the 12 ranking workers, or print from several threads.
ranking_tests='^(Engines|FastEngine|MultiSourceBfs|Closeness|Harmonic|Cases/SmallStore|ResultFile|HostileInput|ConsoleLines|DerivedSearches)[./]'

# What the test suite runs: the unit tests, the program, the generators and
# the IMDb converter (in its zlib build too when ISA-L is there).
test_programs=(unit_tests actors_graph gen_graph gen_imdb imdb_to_graph)
pkg-config --exists libisal 2>/dev/null && test_programs+=(imdb_to_graph_zlib)

configure build-asan g++ "address;undefined"
build build-asan "${test_programs[@]}"
ctest --test-dir build-asan --output-on-failure --timeout 600 -j"$(nproc)"

configure build-tsan g++ thread
build build-tsan "${test_programs[@]}"
ctest --test-dir build-tsan --output-on-failure --timeout 600 -j"$(nproc)" -R "$ranking_tests"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build-tsan/tools/gen_graph --out "$work/data/data_actor_graph" --actors 3000 --seed 11
mkdir "$work/run"
(cd "$work/run" && "$repo/build-tsan/actors_graph" res > console.txt)
for result in "$work/run/res_c.txt" "$work/run/res_h.txt"; do
  [[ $(wc -l < "$result") -eq 100 ]] || { echo "incomplete result file: $result" >&2; exit 1; }
done
echo "ThreadSanitizer: a whole run on 3000 actors, no report"

# The converter's readers and parsing workers, on both filter sets.
build-tsan/tools/gen_imdb --out "$work/imdb" --titles 5000 --seed 3 > /dev/null
build-tsan/tools/imdb_to_graph "$work/imdb" --out "$work/movies"
build-tsan/tools/imdb_to_graph "$work/imdb" --out "$work/television" --title-types movie,tvSeries,tvEpisode \
  --categories actor,actress,self --episodes-as-series
echo "ThreadSanitizer: the IMDb converter on 5000 generated titles, no report"
