# Shared by the tests on our own Wayland compositor
# (tests/e2e/helpers/lock_compositor.cpp): it runs as the test's user in a
# runtime folder of the test's own, says what it sees in compositor.log and
# names every breach of the protocol there. Sourced after e2e_lib.sh; the
# test calls tc_main.
COMPOSITOR=${KELDORAN_E2E_LOCK_COMPOSITOR:?is the test compositor}

tc_said() { grep -qx "$1" "$E2E_WORK/compositor.log"; }
# The saver's board is drawn on the first output.
tc_board_up() { e2e_wait_for 10 tc_said "drawn on FIRST" || e2e_fail "no board: $(cat "$E2E_WORK/compositor.log")"; }

# The compositor with these options, and keldoran on it. With --script its
# standard input is a pipe that tc_send writes to.
tc_start() {
  # The last compositor's log goes first: its socket line is not this one's.
  rm -f "$E2E_WORK/compositor.log" "$E2E_WORK/script"
  mkfifo "$E2E_WORK/script"
  "$COMPOSITOR" "$@" <"$E2E_WORK/script" >"$E2E_WORK/compositor.log" 2>&1 &
  COMPOSITOR_PID=$!
  # Held open here, so the compositor's script lasts as long as this one.
  exec {TC_SCRIPT}>"$E2E_WORK/script"
  e2e_wait_for 30 grep -qs '^socket ' "$E2E_WORK/compositor.log" || e2e_fail "the compositor did not start"
  export WAYLAND_DISPLAY
  WAYLAND_DISPLAY=$(awk '/^socket /{print $2}' "$E2E_WORK/compositor.log")
}

tc_stop() {
  exec {TC_SCRIPT}>&-
  kill "$COMPOSITOR_PID" 2>/dev/null || true
  wait "$COMPOSITOR_PID" 2>/dev/null || true
  ! grep '^breach' "$E2E_WORK/compositor.log" || e2e_fail "breaches of the protocol: $(cat "$E2E_WORK/compositor.log")"
  cp "$E2E_WORK/compositor.log" "$E2E_WORK/compositor.$1.log"
}

# Commands to the compositor's script, all in one write (so their events
# leave together), then a wait until it has sent them all.
tc_send() {
  local line
  printf '%s\n' "$@" >&"$TC_SCRIPT"
  for line in "$@"; do
    e2e_wait_for 10 tc_said "did $line" ||
      e2e_fail "the compositor did not do \"$line\": $(tail -5 "$E2E_WORK/compositor.log")"
  done
}

# The first output's picture now, as a file ImageMagick reads.
tc_snapshot() {
  rm -f "$1"
  printf 'snapshot %s\n' "$1" >&"$TC_SCRIPT"
  e2e_wait_for 10 test -s "$1"
}

tc_main() {
  KELDORAN=${KELDORAN_E2E_BINARY:?is the keldoran to test}
  E2E_WORK=$(mktemp -d)
  trap 'kill "${COMPOSITOR_PID:-}" 2>/dev/null || true; e2e_cleanup' EXIT
  export KELDORAN_PROFILE_DIR="$E2E_WORK/profile" XDG_RUNTIME_DIR="$E2E_WORK/runtime"
  mkdir -p "$KELDORAN_PROFILE_DIR" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset DISPLAY
  export KELDORAN_PRESENTER=wayland
  e2e_steps
  echo "PASS"
}
