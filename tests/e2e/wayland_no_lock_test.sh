#!/usr/bin/env bash
# On a compositor that offers no way to lock (weston): a protected saver
# shows nothing, says so in one line and ends with 4; an unprotected one
# runs as a plain saver in a full-screen window.
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

PROTECT_SAVER=${KELDORAN_E2E_PROTECT_SAVER:?is the helper that sets a password}
WL_TOOLS="weston"

# The compositor's word on our window: as large as the output, full screen
# (xdg_toplevel state 2).
full_screen() {
  grep -qE 'xdg_toplevel@[0-9]+\.configure\(1280, 720, array\[4\]\)' "$E2E_WORK/saver.err"
}

e2e_steps() {
  wl_start_weston
  wl_protect_saver "Chalk42"
  e2e_start_saver /s
  e2e_expect_exit 4
  [ "$(wc -l <"$E2E_WORK/saver.err")" -eq 1 ] &&
    grep -q '^keldoran: this Wayland compositor offers no way to lock the screen' "$E2E_WORK/saver.err" ||
    e2e_fail "not the one line on the lock: $(cat "$E2E_WORK/saver.err")"

  rm -f "$KELDORAN_PROFILE_DIR/control.ini"
  WL_EXTRA_ENV="WAYLAND_DEBUG=1" e2e_start_saver /s
  e2e_wait_for 10 full_screen || e2e_fail "no full-screen window: $(grep -m5 'xdg_toplevel' "$E2E_WORK/saver.err")"
  sleep 1
  e2e_expect_running
  kill -TERM "$E2E_SAVER_PID"
  e2e_expect_exit 143
}

wl_main "$@"
