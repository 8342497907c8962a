#!/usr/bin/env bash
# Builds the release keldoran into build/ (no tests, no benchmarks) and
# prints its path; the build's output only when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build_log=$(mktemp)
trap 'rm -f "$build_log"' EXIT
if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKELDORAN_TESTS=OFF -DKELDORAN_BENCHMARKS=OFF &&
  cmake --build build -j8 --target keldoran; } >"$build_log" 2>&1; then
  cat "$build_log" >&2
  exit 1
fi
echo "$PWD/build/host/present/keldoran"
