#!/usr/bin/env bash
# Sets up, builds with the sanitizers and runs the whole test suite; then
# builds the release programs (build/, as scripts/run.sh does) and checks
# their hardening, their package and lintian's verdict on it. Arguments go
# to ctest and choose some of its tests only: the release checks are left out.
set -euo pipefail
cd "$(dirname "$0")/.."
say() { echo "== $*" >&2; }
jobs=$(nproc)
scripts/setup.sh
say "Configuring the test build in build-test/ (Debug, with sanitizers)"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DKELDORAN_SANITIZE=ON -DKELDORAN_WERROR=ON \
  --log-level=NOTICE
say "Building build-test/"
cmake --build build-test -j"$jobs"
say "Running the tests"
(cd build-test && ctest --output-on-failure -j"$jobs" "$@")
[ $# -eq 0 ] || exit 0
say "Configuring the release build in build/"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKELDORAN_TESTS=OFF -DKELDORAN_BENCHMARKS=OFF \
  -DKELDORAN_WERROR=ON --log-level=NOTICE
say "Building build/"
cmake --build build -j"$jobs"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
programs=(build/host/present/keldoran build/host/present/keldoran-sim)
say "The release programs' hardening, package and lintian's verdict"
bash tests/packaging/hardening_test.sh build Release OFF "${programs[@]}"
bash tests/packaging/install_test.sh build "$version"
bash tests/packaging/lintian_test.sh build
