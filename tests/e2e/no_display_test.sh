#!/usr/bin/env bash
# Without a display: one line on stderr and a non-zero exit, no crash.
set -euo pipefail
KELDORAN=${KELDORAN_E2E_BINARY:?is the keldoran to test}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" KELDORAN_PROFILE_DIR="$work" \
  "$KELDORAN" /s >"$work/out" 2>"$work/err" || status=$?
lines=$(wc -l <"$work/err")
if [ "$status" -eq 0 ] || [ "$status" -ge 128 ]; then
  echo "FAIL: exit status $status; stderr: $(cat "$work/err")" >&2
  exit 1
fi
if [ "$lines" -ne 1 ]; then
  echo "FAIL: expected one line on stderr, got $lines:" >&2
  cat "$work/err" >&2
  exit 1
fi
echo "PASS: $(cat "$work/err")"
