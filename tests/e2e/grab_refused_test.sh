#!/usr/bin/env bash
# Another client holds the keyboard or the pointer: a protected saver shows
# nothing, says which grab it could not have, and ends with 4.
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/peer_lib.sh"

GRAB_REFUSED_STATUS=4

expect_refused() {
  local grab=$1
  e2e_start_peer "grab-$grab"
  local peer=$E2E_LAST_PEER
  e2e_start_saver /s
  # The saver waits a while for the grab; nothing of it may show meanwhile.
  while e2e_saver_running; do
    if e2e_saver_window_mapped; then e2e_fail "a window showed without the $grab grab"; fi
    sleep 0.05
  done
  e2e_expect_exit "$GRAB_REFUSED_STATUS"
  grep -q "cannot grab the $grab" "$E2E_WORK/saver.err" ||
    e2e_fail "no line about the $grab grab: $(cat "$E2E_WORK/saver.err")"
  [ "$(wc -l <"$E2E_WORK/saver.err")" -eq 1 ] || e2e_fail "more than one line: $(cat "$E2E_WORK/saver.err")"
  e2e_stop_peer "$peer"
}

e2e_steps() {
  "$PROTECT_SAVER" "$KELDORAN_PROFILE_DIR" "Chalk42" || e2e_fail "cannot write the profile"
  expect_refused keyboard
  expect_refused pointer
}

e2e_main_with_peers
