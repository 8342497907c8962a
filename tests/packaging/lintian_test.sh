#!/usr/bin/env bash
# Debian's own verdict on the package `cpack -G DEB` makes of this build
# tree: lintian, pedantic, with no error, warning or pedantic remark.
set -euo pipefail
BUILD=${1:?usage: $0 build-dir}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
if ! command -v lintian >/dev/null || ! command -v cpack >/dev/null ||
  ! command -v dpkg-shlibdeps >/dev/null; then
  echo "SKIPPED: lintian, cpack or dpkg-shlibdeps is missing (scripts/setup.sh installs them)" >&2
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$BUILD" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1 || {
  echo "FAIL: cpack -G DEB failed: $(tail -20 "$work/cpack.log")" >&2
  exit 1
}
# Info remarks (-I) are shown but pass: a sanitizer build is not hardened.
if ! lintian --pedantic -I --fail-on error,warning,pedantic "$work"/package/keldoran_*.deb \
  >"$work/lintian.log" 2>&1; then
  echo "FAIL: lintian: $(grep -v 'running with root privileges' "$work/lintian.log")" >&2
  exit 1
fi
grep -v 'running with root privileges' "$work/lintian.log" || true
echo "PASS"
