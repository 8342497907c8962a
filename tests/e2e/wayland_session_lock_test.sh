#!/usr/bin/env bash
# The saver's side of ext-session-lock-v1, against a compositor of our own
# that offers it (tests/e2e/helpers/lock_compositor.cpp) and names every
# breach of the protocol: a lock surface for every output, pictures only
# after each configure, the unlock only when the module ends with 0 (a
# signal leaves the session locked), and a refused lock shows nothing and
# ends with 4.
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/test_compositor_lib.sh"

PROTECT_SAVER=${KELDORAN_E2E_PROTECT_SAVER:?is the helper that sets a password}

e2e_steps() {
  # An unprotected saver, ended by a key once its board shows.
  tc_start --key
  e2e_start_saver /s
  e2e_expect_exit 0
  e2e_wait_for 30 tc_said "client gone" || e2e_fail "keldoran stayed connected: $(cat "$E2E_WORK/compositor.log")"
  for line in "lock surface for FIRST" "lock surface for SECOND" "drawn on FIRST" "unlocked"; do
    tc_said "$line" || e2e_fail "the compositor never saw \"$line\": $(cat "$E2E_WORK/compositor.log")"
  done
  tc_stop key

  # A protected one ended by SIGTERM: the session stays locked.
  "$PROTECT_SAVER" "$KELDORAN_PROFILE_DIR" "Chalk42" || e2e_fail "cannot write the profile"
  tc_start
  e2e_start_saver /s
  tc_board_up
  kill -TERM "$E2E_SAVER_PID"
  e2e_expect_exit 143
  e2e_wait_for 30 tc_said "client gone, the session still locked" ||
    e2e_fail "the session was let go: $(cat "$E2E_WORK/compositor.log")"
  ! tc_said "unlocked" || e2e_fail "unlocked without the module's 0"
  tc_stop signal

  # Another locker holds the session: nothing shown, one line, 4.
  tc_start --refuse
  e2e_start_saver /s
  e2e_expect_exit 4
  [ "$(wc -l <"$E2E_WORK/saver.err")" -eq 1 ] &&
    grep -q '^keldoran: the compositor refused the session lock' "$E2E_WORK/saver.err" ||
    e2e_fail "not the one line on the refused lock: $(cat "$E2E_WORK/saver.err")"
  ! grep -q '^shown on' "$E2E_WORK/compositor.log" || e2e_fail "something was shown on a refused lock"
  tc_stop refused
}

tc_main
