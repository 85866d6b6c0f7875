# shellcheck shell=bash
# Sourced by the sanitizer and fuzz stages: the packages they need (installed
# when missing, on Debian) and build folders of their own.
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"

# configure DIR COMPILER SANITIZERS [CMAKE_OPTION...]: the sanitizers on every
# target, warnings as errors as in CI's tests stage.
configure() {
  local dir=$1 compiler=$2 sanitizers=$3
  shift 3
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$compiler" \
    -DACTORS_GRAPH_SANITIZE="$sanitizers" -DACTORS_GRAPH_WERROR=ON "$@"
}

# build DIR TARGET...
build() {
  local dir=$1
  shift
  cmake --build "$dir" -j"$(nproc)" --target "$@"
}

ensure_packages cmake make libgtest-dev
