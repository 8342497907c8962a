#!/usr/bin/env bash
# Sets up, builds and runs the saver. Arguments are the module's command
# line (default /s): /s runs the saver, /c the configure dialog.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKELDORAN_TESTS=OFF -DKELDORAN_BENCHMARKS=OFF >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
if [ $# -eq 0 ]; then
  set -- /s
fi
exec build/host/present/keldoran "$@"
