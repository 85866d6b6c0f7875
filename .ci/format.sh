#!/usr/bin/env bash
# CI stage: every C++ file of the tree is as clang-format (.clang-format) lays
# it out. To lay them out: bash .ci/format.sh --fix
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/packages.sh
command -v clang-format > /dev/null || ensure_packages clang-format

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ ${1:-} == --fix ]]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run --Werror "${files[@]}"
  echo "clang-format: ${#files[@]} files laid out as .clang-format says"
fi
