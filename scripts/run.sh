#!/usr/bin/env bash
# Sets up, builds and runs the saver. Arguments are the module's command
# line (default /s): /s runs the saver, /c the configure dialog.
set -euo pipefail
cd "$(dirname "$0")/.."
say() { echo "== $*" >&2; }
scripts/setup.sh
say "Configuring the release build in build/"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKELDORAN_TESTS=OFF -DKELDORAN_BENCHMARKS=OFF \
  --log-level=NOTICE
say "Building build/"
cmake --build build -j"$(nproc)"
if [ $# -eq 0 ]; then
  set -- /s
fi
say "Running build/host/present/keldoran $*"
exec build/host/present/keldoran "$@"
