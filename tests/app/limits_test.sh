#!/usr/bin/env bash
# The limits a user can hit that are too slow or too intrusive for the unit
# tests (tests/app/limits_test.cpp has the rest). Each case runs the program on
# files generated under a temporary folder, and prints its exit status, wall
# time and peak memory. Only the statuses are checked; times and memory are
# for the reader. ctest runs every case (ctest --test-dir build -R '^limits$').
#   bash tests/app/limits_test.sh ACTORS_GRAPH GEN_GRAPH [CASE...]
#     CASE: range_ends line_100mb relations_20m clique_100k full_disk exhaustion
set -euo pipefail
(($# >= 2)) || { sed -n 7,8p "$0" | cut -c3- >&2; exit 2; }
exe=$(realpath "$1")
gen_graph=$(realpath "$2")
shift 2

work=$(mktemp -d)
tmpfs=$work/tmpfs
cleanup() {
  mountpoint -q "$tmpfs" 2> /dev/null && umount "$tmpfs"
  rm -rf "$work"
}
trap cleanup EXIT
failures=()

# data NAME: the case's data folder, laid out as the program expects.
data() {
  mkdir -p "$work/$1/data/data_actor_graph" "$work/$1/run"
  echo "$work/$1/data/data_actor_graph"
}

# report NAME EXPECTED STATUS SECONDS KIB: one line per case; EXPECTED is a
# status or "nonzero".
report() {
  local name=$1 expected=$2 status=$3
  printf '%-26s status %3d (expected %-7s) %8.2f s %9d KiB peak\n' "$name" "$status" "$expected" "$4" "$5"
  if [[ $expected == nonzero ]] && ((status != 0)) || [[ $expected == "$status" ]]; then return; fi
  failures+=("$name")
  head -n 5 "$work/$name/stderr.txt" >&2
}

# run_case NAME EXPECTED [SHELL_SETUP [BASE_NAME]]: the program from the case's
# working folder, console to /dev/null. SHELL_SETUP (ulimit...) runs first in
# the same shell; the base name of the result files is "res" by default.
run_case() {
  local name=$1 expected=$2 setup=${3:-} base=${4:-res}
  local dir=$work/$name status=0
  # shellcheck disable=SC2016  # $0 and $1 belong to the inner shell
  (cd "$dir/run" && /usr/bin/time -f "%e %M" -o ../time.txt bash -c "$setup"$'\n''exec "$0" "$1"' "$exe" "$base" \
    > /dev/null 2> ../stderr.txt) || status=$?
  local seconds kib
  read -r seconds kib < <(tail -n 1 "$dir/time.txt")
  report "$name" "$expected" "$status" "$seconds" "$kib"
}

# load_case NAME: the program until it prints the counts, which it does right
# after loading; then it is stopped, as the load is what is measured.
load_case() {
  local name=$1 dir=$work/$1 line peak=0
  mkfifo "$dir/console"
  local start=$EPOCHREALTIME
  (cd "$dir/run" && exec "$exe" res > ../console 2> ../stderr.txt) &
  local pid=$!
  while IFS= read -r line; do
    if [[ $line == "Numero attori:"* ]]; then
      peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
      break
    fi
  done < "$dir/console"
  local seconds
  seconds=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  report "$name" 0 0 "$seconds" "$peak"
}

# as_unprivileged_user NAME: for root, whom ulimit -u does not hold, the
# setup's line that runs the program of case NAME as nobody, given the right
# to read its input and write its results.
as_unprivileged_user() {
  ((EUID == 0)) || return 0
  chmod a+x "$work"
  chmod a+rwx "$work/$1/run"
  # shellcheck disable=SC2016  # $0 and $1 belong to the case's shell
  printf '\nexec setpriv --reuid=nobody --regid=nogroup --clear-groups "$0" "$1"'
}

# Identifiers spread over the whole 32-bit range, both ends included: memory
# follows the actors and relations, never the identifiers.
case_range_ends() {
  local d
  d=$(data range_ends)
  awk 'BEGIN { for (i = 0; i < 1000; i++) printf "%.0f\tActor %d\n", -2147483648 + i * 4294967, i
               print "2147483647\tTop" }' > "$d/Attori.txt"
  awk 'BEGIN { for (i = 0; i < 300; i++) printf "%.0f\tFilm %d\n", -2147483648 + i * 14316557, i
               print "2147483647\tLast" }' > "$d/FilmFiltrati.txt"
  awk 'BEGIN { srand(1)
               for (r = 0; r < 3000; r++)
                 printf "%.0f\t%.0f\n", -2147483648 + int(rand() * 300) * 14316557,
                        -2147483648 + int(rand() * 1000) * 4294967
               print "2147483647\t2147483647\n2147483647\t-2147483648" }' > "$d/Relazioni.txt"
  run_case range_ends 0
}

# One line of a hundred megabytes without a line feed: a name, then only
# carriage returns (white space, so no number: the line is reported).
case_line_100mb() {
  local d
  d=$(data line_100mb)
  { printf '7\t'; head -c 100000000 /dev/zero | tr '\0' n; } > "$d/Attori.txt"
  : > "$d/FilmFiltrati.txt"
  : > "$d/Relazioni.txt"
  run_case line_100mb 0
  d=$(data carriage_returns_100mb)
  head -c 100000000 /dev/zero | tr '\0' '\r' > "$d/Attori.txt"
  run_case carriage_returns_100mb 0
}

case_relations_20m() {
  local d
  d=$(data relations_20m)
  "$gen_graph" --out "$d" --actors 5000000 --seed 3 > /dev/null
  load_case relations_20m
}

# A film with everyone in it: the co-appearance graph is one clique.
case_clique_100k() {
  local d
  d=$(data clique_100k)
  awk 'BEGIN { for (i = 0; i < 100000; i++) print i "\tActor " i }' > "$d/Attori.txt"
  echo $'1\tEveryone' > "$d/FilmFiltrati.txt"
  awk 'BEGIN { for (i = 0; i < 100000; i++) print "1\t" i }' > "$d/Relazioni.txt"
  run_case clique_100k 0
}

# Result files bigger than a small tmpfs: each is written whole or reported,
# and the older files they were to replace are gone, with no temporary file left.
case_full_disk() {
  mkdir -p "$tmpfs"
  if ! mount -t tmpfs -o size=256k tmpfs "$tmpfs" 2> /dev/null; then
    echo "full_disk                  skipped: mount -t tmpfs is not permitted here"
    return
  fi
  local d
  d=$(data full_disk)
  awk 'BEGIN { for (c = 0; c < 20000; c++) name = name "n"
               for (i = 0; i < 50; i++) print i "\t" name i }' > "$d/Attori.txt"
  echo $'1\tEveryone' > "$d/FilmFiltrati.txt"
  awk 'BEGIN { for (i = 0; i < 50; i++) print "1\t" i }' > "$d/Relazioni.txt"
  echo "an older closeness file" > "$tmpfs/res_c.txt"
  echo "an older harmonic file" > "$tmpfs/res_h.txt"
  run_case full_disk 2 "" "$tmpfs/res"
  grep -q "^Could not write $tmpfs/res_c.txt: No space left on device$" "$work/full_disk/stderr.txt" ||
    failures+=("full_disk (message)")
  [[ -z $(ls -A "$tmpfs") ]] || failures+=("full_disk (files left: $(ls -A "$tmpfs"))")
}

# No memory to load into, no process left for the workers, and an endless
# line (/dev/zero as the actors file): a non-zero status every time, and
# status 4 with a message of its own when a thread cannot be started.
case_exhaustion() {
  local d
  d=$(data memory_exhaustion)
  "$gen_graph" --out "$d" --actors 200000 --seed 5 > /dev/null
  run_case memory_exhaustion nonzero 'ulimit -v 30000'
  d=$(data thread_creation_failure)
  "$gen_graph" --out "$d" --actors 3000 --seed 5 > /dev/null
  run_case thread_creation_failure 4 "ulimit -u 1$(as_unprivileged_user thread_creation_failure)"
  grep -q "^Could not start a thread: " "$work/thread_creation_failure/stderr.txt" ||
    failures+=("thread_creation_failure (message)")
  d=$(data endless_line)
  ln -s /dev/zero "$d/Attori.txt"
  run_case endless_line nonzero 'ulimit -v 2000000'
}

cases=(range_ends line_100mb relations_20m clique_100k full_disk exhaustion)
(($# > 0)) && cases=("$@")
for name in "${cases[@]}"; do "case_$name"; done

if ((${#failures[@]} > 0)); then
  echo "unexpected outcome: ${failures[*]}" >&2
  exit 1
fi
