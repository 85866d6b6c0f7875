#!/usr/bin/env bash
# Smoke run for CI: the S benchmark once with the fast engine and the
# reference comparison, without igraph. Fails only on a mismatch or a crash,
# never on a time; so the map engine runs only where it is checked, on the
# x12 graph, and not again just to be timed on the main one.
set -euo pipefail
exec "$(dirname "$0")/run.sh" S --no-igraph --skip map-timing
