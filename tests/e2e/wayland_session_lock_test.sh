#!/usr/bin/env bash
# The saver's side of ext-session-lock-v1, against a compositor of our own
# that offers it (tests/e2e/helpers/lock_compositor.cpp) and names every
# breach of the protocol: a lock surface for every output, pictures only
# after each configure, the unlock only when the module ends with 0 (a
# signal leaves the session locked), and a refused lock shows nothing and
# ends with 4.
. "$(dirname "$0")/e2e_lib.sh"

COMPOSITOR=${KELDORAN_E2E_LOCK_COMPOSITOR:?is the test compositor}
PROTECT_SAVER=${KELDORAN_E2E_PROTECT_SAVER:?is the helper that sets a password}

said() { grep -qx "$1" "$E2E_WORK/compositor.log"; }

# The compositor with these options, and keldoran on it.
start_compositor() {
  # The last compositor's log goes first: its socket line is not this one's.
  rm -f "$E2E_WORK/compositor.log"
  "$COMPOSITOR" "$@" >"$E2E_WORK/compositor.log" 2>&1 &
  COMPOSITOR_PID=$!
  e2e_wait_for 30 grep -qs '^socket ' "$E2E_WORK/compositor.log" || e2e_fail "the compositor did not start"
  export WAYLAND_DISPLAY
  WAYLAND_DISPLAY=$(awk '/^socket /{print $2}' "$E2E_WORK/compositor.log")
}
stop_compositor() {
  kill "$COMPOSITOR_PID" 2>/dev/null || true
  wait "$COMPOSITOR_PID" 2>/dev/null || true
  ! grep '^breach' "$E2E_WORK/compositor.log" || e2e_fail "breaches of the protocol: $(cat "$E2E_WORK/compositor.log")"
  cp "$E2E_WORK/compositor.log" "$E2E_WORK/compositor.$1.log"
}

e2e_steps() {
  unset DISPLAY
  export KELDORAN_PRESENTER=wayland

  # An unprotected saver, ended by a key once its board shows.
  start_compositor --key
  e2e_start_saver /s
  e2e_expect_exit 0
  e2e_wait_for 30 said "client gone" || e2e_fail "keldoran stayed connected: $(cat "$E2E_WORK/compositor.log")"
  for line in "lock surface for FIRST" "lock surface for SECOND" "drawn on FIRST" "unlocked"; do
    said "$line" || e2e_fail "the compositor never saw \"$line\": $(cat "$E2E_WORK/compositor.log")"
  done
  stop_compositor key

  # A protected one ended by SIGTERM: the session stays locked.
  "$PROTECT_SAVER" "$KELDORAN_PROFILE_DIR" "Chalk42" || e2e_fail "cannot write the profile"
  start_compositor
  e2e_start_saver /s
  e2e_wait_for 10 said "drawn on FIRST" || e2e_fail "no board: $(cat "$E2E_WORK/compositor.log")"
  kill -TERM "$E2E_SAVER_PID"
  e2e_expect_exit 143
  e2e_wait_for 30 said "client gone, the session still locked" ||
    e2e_fail "the session was let go: $(cat "$E2E_WORK/compositor.log")"
  ! said "unlocked" || e2e_fail "unlocked without the module's 0"
  stop_compositor signal

  # Another locker holds the session: nothing shown, one line, 4.
  start_compositor --refuse
  e2e_start_saver /s
  e2e_expect_exit 4
  [ "$(wc -l <"$E2E_WORK/saver.err")" -eq 1 ] &&
    grep -q '^keldoran: the compositor refused the session lock' "$E2E_WORK/saver.err" ||
    e2e_fail "not the one line on the refused lock: $(cat "$E2E_WORK/saver.err")"
  ! grep -q '^shown on' "$E2E_WORK/compositor.log" || e2e_fail "something was shown on a refused lock"
  stop_compositor refused
}

e2e_lock_main() {
  KELDORAN=${KELDORAN_E2E_BINARY:?is the keldoran to test}
  E2E_WORK=$(mktemp -d)
  trap 'kill "${COMPOSITOR_PID:-}" 2>/dev/null || true; e2e_cleanup' EXIT
  export KELDORAN_PROFILE_DIR="$E2E_WORK/profile" XDG_RUNTIME_DIR="$E2E_WORK/runtime"
  mkdir -p "$KELDORAN_PROFILE_DIR" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  e2e_steps
  echo "PASS"
}

e2e_lock_main
