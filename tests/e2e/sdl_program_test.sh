#!/usr/bin/env bash
# keldoran carries no SDL2 and no Xlib: those are keldoran-sdl's, which
# keldoran starts from beside itself when SDL is asked for. Without it
# there is one line naming it and status 2.
set -euo pipefail
KELDORAN=${KELDORAN_E2E_BINARY:?is the keldoran to test}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
if ! command -v readelf >/dev/null; then
  echo "SKIPPED: readelf is not installed (binutils)" >&2
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

needed() { readelf -d "$1" | awk '/\(NEEDED\)/ {print $NF}' | tr -d '[]'; }
beside=$(dirname "$KELDORAN")/keldoran-sdl
[ -x "$beside" ] || fail "no keldoran-sdl beside $KELDORAN"
if grep -E '^lib(SDL2|X11)[.-]' <<<"$(needed "$KELDORAN")"; then
  fail "keldoran needs SDL2 or Xlib: $(needed "$KELDORAN" | tr '\n' ' ')"
fi
grep -q '^libSDL2' <<<"$(needed "$beside")" || fail "keldoran-sdl does not need SDL2"

# keldoran alone in a folder: neither beside it nor at the installed place.
mkdir "$work/bin"
cp "$KELDORAN" "$work/bin/keldoran"
# SDL when asked for, with a display or without.
for presenter in "KELDORAN_PRESENTER=sdl" "KELDORAN_PRESENTER=sdl DISPLAY=:99"; do
  status=0
  # shellcheck disable=SC2086 # the case is two assignments
  env -u WAYLAND_DISPLAY -u DISPLAY $presenter XDG_RUNTIME_DIR="$work" KELDORAN_PROFILE_DIR="$work" \
    "$work/bin/keldoran" /s >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 2 ] || fail "$presenter: status $status, not 2: $(cat "$work/err")"
  [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q '^keldoran: .*keldoran-sdl.* is not installed' "$work/err" ||
    fail "$presenter: not one line naming keldoran-sdl: $(cat "$work/err")"
done
echo "PASS: $(cat "$work/err")"
