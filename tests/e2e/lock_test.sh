#!/usr/bin/env bash
# The single-copy lock: a lock directory others can write to, or a lock file
# that is a link or a FIFO, makes /s refuse with one line and status 3; the
# lock of another display does not stop this one, the lock of this display
# does (the second copy ends at once with 0). A configure dialog or a saver
# in a window is no such copy: a saver started beside them locks.
. "$(dirname "$0")/e2e_lib.sh"

# Runs keldoran /s without a display and expects the refusal.
expect_refusal() {
  local what=$1 runtime=$2 status=0
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" KELDORAN_PROFILE_DIR="$E2E_WORK" \
    timeout 10 "$KELDORAN" /s >"$E2E_WORK/refused.out" 2>"$E2E_WORK/refused.err" || status=$?
  [ "$status" -eq 3 ] || e2e_fail "$what: exit status $status, expected 3: $(cat "$E2E_WORK/refused.err")"
  [ "$(wc -l <"$E2E_WORK/refused.err")" -eq 1 ] ||
    e2e_fail "$what: expected one line, got: $(cat "$E2E_WORK/refused.err")"
  grep -q "^keldoran: refusing to run the saver: its lock" "$E2E_WORK/refused.err" ||
    e2e_fail "$what: $(cat "$E2E_WORK/refused.err")"
  echo "$what: $(cat "$E2E_WORK/refused.err")"
}

flock_held() { ! flock -n "$1" true; }
pid_has_window() { xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1; }

# `keldoran ARGS` runs with a window of its own, beside the saver to come.
start_bystander() {
  "$@" >/dev/null 2>&1 &
  BYSTANDERS+=("$!")
  e2e_wait_for 10 pid_has_window "$!" || e2e_fail "$* showed no window"
}

BYSTANDERS=()
stop_bystanders() {
  local pid
  for pid in "${BYSTANDERS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  BYSTANDERS=()
}

e2e_steps() {
  local unsafe="$E2E_WORK/unsafe"
  mkdir -m 0777 "$unsafe" && chmod 0777 "$unsafe"
  expect_refusal "world-writable runtime directory" "$unsafe"
  local linked="$E2E_WORK/linked"
  mkdir -m 0700 "$linked"
  ln -s "$E2E_WORK/target" "$linked/keldoran-instance.lock"
  expect_refusal "lock file is a link" "$linked"
  [ ! -e "$E2E_WORK/target" ] || e2e_fail "the link was followed"
  local fifo="$E2E_WORK/fifo"
  mkdir -m 0700 "$fifo"
  mkfifo "$fifo/keldoran-instance.lock"
  expect_refusal "lock file is a FIFO" "$fifo"

  start_bystander "$KELDORAN" /c
  start_bystander env KELDORAN_WINDOWED=1 "$KELDORAN" /s
  e2e_start_saver /s
  e2e_window >/dev/null
  e2e_wait_for_screen 10 e2e_some_board_shown "$E2E_WORK/beside.png" ||
    e2e_fail "the saver beside /c and a windowed copy showed no board"
  e2e_expect_running
  kill "$E2E_SAVER_PID"
  e2e_expect_exit 143
  stop_bystanders

  # This display is ":N"; another display's lock, held, changes nothing.
  local own="$XDG_RUNTIME_DIR/keldoran-instance-_${DISPLAY#:}.lock"
  local other="$XDG_RUNTIME_DIR/keldoran-instance-_${DISPLAY#:}9.lock"
  # The holder is the sleep itself, so ending it releases the lock.
  (
    exec 9>"$other"
    flock 9
    exec sleep 60
  ) &
  local holder=$!
  e2e_wait_for 10 flock_held "$other" || e2e_fail "could not hold $other"
  e2e_start_saver /s
  e2e_window >/dev/null
  e2e_wait_for_screen 10 e2e_some_board_shown "$E2E_WORK/shown.png" || e2e_fail "the board never appeared"
  [ -f "$own" ] || e2e_fail "no lock for this display at $own: $(ls "$XDG_RUNTIME_DIR")"
  # A second copy on this display sees the first and ends at once.
  local second=0
  timeout 10 "$KELDORAN" /s 2>"$E2E_WORK/second.err" || second=$?
  [ "$second" -eq 0 ] || e2e_fail "a second copy ended with $second: $(cat "$E2E_WORK/second.err")"
  e2e_expect_running
  kill "$holder" 2>/dev/null || true
  wait "$holder" 2>/dev/null || true
}

e2e_main
