#!/usr/bin/env bash
# Sets up, builds with the sanitizers and runs the whole test suite; then
# builds the release programs (build/, as scripts/run.sh does) and checks
# their hardening, their package and lintian's verdict on it. Arguments go
# to ctest and choose some of its tests only: the release checks are left out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DKELDORAN_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
(cd build-test && ctest --output-on-failure -j"$(nproc)" "$@")
[ $# -eq 0 ] || exit 0
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKELDORAN_TESTS=OFF -DKELDORAN_BENCHMARKS=OFF >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
programs=(build/host/present/keldoran build/host/present/keldoran-sim)
if [ -x build/host/present/keldoran-sdl ]; then programs+=(build/host/present/keldoran-sdl); fi
bash tests/packaging/hardening_test.sh build Release OFF "${programs[@]}"
bash tests/packaging/install_test.sh build "$version"
bash tests/packaging/lintian_test.sh build
