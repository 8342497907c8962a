#!/usr/bin/env bash
# A protected saver's processes keep what is typed to themselves: neither
# the guardian nor its child may be traced or dumped by another process of
# the same user (the kernel then owns their memory files), the child keeps
# the typed text in pages locked in memory and left out of core dumps, and
# the trace it writes is for its user only. The saver runs as another user
# (nobody) so that root's own rights do not hide what the kernel enforces.
. "$(dirname "$0")/e2e_lib.sh"

PROTECT_SAVER=${KELDORAN_E2E_PROTECT_SAVER:?is the helper that sets a password}
NOBODY=65534

saver_child() { awk '{print $1}' "/proc/$E2E_SAVER_PID/task/$E2E_SAVER_PID/children" 2>/dev/null; }
runs_as_nobody() { grep -qE "^Uid:[[:space:]]+$NOBODY[[:space:]]" "/proc/$1/status"; }

# A dumpable process's memory file belongs to its user; another's to root.
expect_private() {
  local what=$1 pid=$2
  runs_as_nobody "$pid" || e2e_fail "the $what does not run as user $NOBODY"
  [ "$(stat -c %u "/proc/$pid/mem")" = 0 ] ||
    e2e_fail "the $what can be traced and dumped: /proc/$pid/mem belongs to $(stat -c %u "/proc/$pid/mem")"
}

# Some mapping of the process is both locked (lo) and out of core dumps (dd).
has_secret_pages() {
  grep "^VmFlags:" "/proc/$1/smaps" | grep -w lo | grep -qw dd
}

e2e_steps() {
  if [ "$(id -u)" != 0 ]; then
    echo "SKIPPED: run as root, to run the saver as another user" >&2
    exit "$E2E_SKIP"
  fi
  e2e_require setpriv
  "$PROTECT_SAVER" "$KELDORAN_PROFILE_DIR" "Chalk42" || e2e_fail "cannot write the profile"
  # Where user nobody can reach the program and has folders of its own.
  chmod 755 "$E2E_WORK"
  install -m 755 "$KELDORAN" "$E2E_WORK/keldoran"
  chown -R "$NOBODY:$NOBODY" "$KELDORAN_PROFILE_DIR" "$XDG_RUNTIME_DIR"
  local trace="$KELDORAN_PROFILE_DIR/trace.jsonl"
  (umask 022 && KELDORAN_TRACE="$trace" exec setpriv --reuid="$NOBODY" --regid="$NOBODY" \
    --clear-groups "$E2E_WORK/keldoran" /s) >"$E2E_WORK/saver.out" 2>"$E2E_WORK/saver.err" &
  E2E_SAVER_PID=$!
  e2e_window >/dev/null
  e2e_wait_for_screen 10 e2e_some_board_shown "$E2E_WORK/board.png" || e2e_fail "the board never appeared"
  local child
  child=$(saver_child)
  [ -n "$child" ] || e2e_fail "the saver runs in no child process"
  xdotool key space
  sleep 0.5
  xdotool type --delay 20 "secret"

  expect_private guardian "$E2E_SAVER_PID"
  expect_private "saver's process" "$child"
  e2e_wait_for 5 has_secret_pages "$child" ||
    e2e_fail "the saver's process has no locked pages kept out of core dumps"
  [ "$(stat -c %a "$trace")" = 600 ] || e2e_fail "the trace is mode $(stat -c %a "$trace"), not 600"

  kill "$E2E_SAVER_PID"
  e2e_expect_exit 143
}

e2e_main
