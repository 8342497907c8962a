#!/usr/bin/env bash
# Builds the release keldoran into build/ (no tests, no benchmarks) and
# prints its path; the build's output only when it fails. With
# --first-pixel it also builds the timer of the first picture seen on the
# screen (tools/first_pixel/) and prints its path on a second line.
#   scripts/build_release.sh [--first-pixel]
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(keldoran)
case "${1:-}" in
  "") ;;
  --first-pixel) targets+=(keldoran-first-pixel) ;;
  *) echo "usage: $0 [--first-pixel]" >&2; exit 2 ;;
esac
build_log=$(mktemp)
trap 'rm -f "$build_log"' EXIT
if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKELDORAN_TESTS=OFF -DKELDORAN_BENCHMARKS=OFF &&
  cmake --build build -j8 --target "${targets[@]}"; } >"$build_log" 2>&1; then
  cat "$build_log" >&2
  exit 1
fi
echo "$PWD/build/host/present/keldoran"
if [ "${#targets[@]}" -gt 1 ]; then echo "$PWD/build/tools/keldoran-first-pixel"; fi
