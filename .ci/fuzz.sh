#!/usr/bin/env bash
# CI stage: builds the libFuzzer targets and runs each for FUZZ_SECONDS
# (15 by default) from a copy of its seed corpus, so the repository is never
# changed. Any crash, sanitizer report, leak, failed check, input slower than
# FUZZ_INPUT_SECONDS or run over FUZZ_RSS_MB fails the stage; the inputs that
# did it are kept under build-fuzz/findings/TARGET/ until the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/sanitizer_toolchain.sh
ensure_packages clang libclang-rt-dev

seconds=${FUZZ_SECONDS:-15}
input_seconds=${FUZZ_INPUT_SECONDS:-10}
rss_mb=${FUZZ_RSS_MB:-2048}
targets=(actors films relations whole_run)

configure build-fuzz clang++ "address;undefined" -DACTORS_GRAPH_FUZZ=ON -DACTORS_GRAPH_TESTS=OFF
build build-fuzz "${targets[@]/#/fuzz_}"

rm -rf build-fuzz/findings
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work  # the targets' scratch folders too
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

failed=()
for target in "${targets[@]}"; do
  cp -r "fuzz/corpus/$target" "$work/corpus-$target"
  mkdir "$work/findings-$target"
  echo "== fuzz_$target for ${seconds}s"
  if ! "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout="$input_seconds" \
      -rss_limit_mb="$rss_mb" -print_final_stats=1 -artifact_prefix="$work/findings-$target/" \
      "$work/corpus-$target" > "$work/log-$target" 2>&1; then
    failed+=("$target")
    tail -n 60 "$work/log-$target"
    mkdir -p build-fuzz/findings
    cp -r "$work/findings-$target" "build-fuzz/findings/$target"
    echo "fuzz_$target: finding kept in build-fuzz/findings/$target/;" \
      "rerun one with build-fuzz/fuzz/fuzz_$target build-fuzz/findings/$target/FILE" >&2
  fi
  grep -E '^(stat::number_of_executed_units|Done)' "$work/log-$target" || true
done

if ((${#failed[@]} > 0)); then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzzing: no finding in ${#targets[@]} targets, ${seconds}s each"
