#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang in build-fuzz/ and runs
# each for SECONDS (default 20) from its seeds in tests/fuzz/corpus/<name>/.
# What a run finds new goes to build-fuzz/corpus/<name>/, so the seeds in
# the checkout stay as they are; a crash, a leak or a failed check leaves
# its input in build-fuzz/findings/ and fails the run.
#   scripts/fuzz.sh [SECONDS] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
say() { echo "== $*" >&2; }
jobs=$(nproc)
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
say "Configuring the fuzz build in build-fuzz/ (clang, libFuzzer, sanitizers)"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELDORAN_SANITIZE=ON -DKELDORAN_WERROR=ON -DKELDORAN_FUZZ=ON -DKELDORAN_TESTS=OFF \
  -DKELDORAN_BENCHMARKS=OFF \
  --log-level=NOTICE
say "Building the fuzz targets"
cmake --build build-fuzz -j"$jobs" --target fuzz
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for seeds in tests/fuzz/corpus/*/; do names+=("$(basename "$seeds")"); done
fi
mkdir -p build-fuzz/findings
failed=()
for name in "${names[@]}"; do
  [ -x "build-fuzz/tests/fuzz/$name" ] || { echo "fuzz.sh: no fuzz target $name" >&2; exit 1; }
  mkdir -p "build-fuzz/corpus/$name"
  say "Fuzzing $name for $seconds s"
  if ! "build-fuzz/tests/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$name-" \
    "build-fuzz/corpus/$name" "tests/fuzz/corpus/$name" >"build-fuzz/findings/$name.log" 2>&1; then
    tail -n 40 "build-fuzz/findings/$name.log" >&2
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: ${failed[*]} found a fault; the inputs are in build-fuzz/findings/" >&2
  exit 1
fi
say "No fault found in ${#names[@]} fuzz targets"
