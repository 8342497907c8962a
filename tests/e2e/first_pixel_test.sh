#!/usr/bin/env bash
# The first-pixel timer (tools/first_pixel/) reads what the screen shows: a
# root turned white 100 ms after the exec reads at least 100 ms; keldoran /s
# reads a figure and is ended and reaped (a second start in the same
# runtime directory finds no copy still running); a command that ends
# without drawing, one that cannot run, and a screen that is not black to
# begin with are each one line and 1. No upper bound but a generous one:
# the machine may be busy.
. "$(dirname "$0")/e2e_lib.sh"

FOREIGN_WINDOW=${KELDORAN_E2E_FOREIGN_WINDOW:?is the helper that opens a window}
FIRST_PIXEL=${KELDORAN_E2E_FIRST_PIXEL:-}

# True when `figure` is a number of milliseconds in [low, high).
figure_within() {
  awk -v v="$1" -v low="$2" -v high="$3" 'BEGIN {exit !(v ~ /^[0-9]+\.[0-9]$/ && v >= low && v < high)}'
}

timed() {
  local what=$1 low=$2 figure
  shift 2
  figure=$("$FIRST_PIXEL" "$DISPLAY" "$@" 2>"$E2E_WORK/err") ||
    e2e_fail "$what: the timer failed: $(cat "$E2E_WORK/err")"
  figure_within "$figure" "$low" 10000 || e2e_fail "$what: $figure ms, expected from $low to 10000"
  echo "$what: $figure ms"
}

refused() {
  local what=$1 expected=$2 status=0
  shift 2
  "$FIRST_PIXEL" "$DISPLAY" "$@" >"$E2E_WORK/out" 2>"$E2E_WORK/err" || status=$?
  [ "$status" -eq 1 ] || e2e_fail "$what: ended with $status, expected 1; stderr: $(cat "$E2E_WORK/err")"
  [ ! -s "$E2E_WORK/out" ] || e2e_fail "$what: printed a figure: $(cat "$E2E_WORK/out")"
  if [ "$(wc -l <"$E2E_WORK/err")" -ne 1 ] || ! grep -q "$expected" "$E2E_WORK/err"; then
    e2e_fail "$what: expected one line with '$expected'; stderr: $(cat "$E2E_WORK/err")"
  fi
  echo "$what: $(cat "$E2E_WORK/err")"
}

e2e_steps() {
  if [ -z "$FIRST_PIXEL" ]; then
    echo "SKIPPED: the timer is not built (no xcb)" >&2
    exit "$E2E_SKIP"
  fi
  e2e_require xsetroot
  timed "white after 100 ms" 100 sh -c 'sleep 0.1; exec xsetroot -solid white'
  xsetroot -solid black
  timed "keldoran /s" 0.1 "$KELDORAN" /s
  timed "keldoran /s again" 0.1 "$KELDORAN" /s
  refused "ends without drawing" "ended before anything showed" true
  refused "cannot run" "cannot run" "$E2E_WORK/no-such-program"
  "$FOREIGN_WINDOW" 200 200 >"$E2E_WORK/window.id" &
  local owner=$!
  e2e_wait_for 10 test -s "$E2E_WORK/window.id" || e2e_fail "the grey window did not appear"
  refused "not black to begin with" "not black to begin with" xsetroot -solid white
  kill "$owner"
  wait "$owner" 2>/dev/null || true
}

e2e_main
