#!/usr/bin/env bash
# Every signal whose default ends a process (SIGTERM, SIGINT, SIGHUP, but
# SIGUSR1, SIGALRM and a real-time one too) ends a protected saver with
# 128 + the signal, never 0: its process is gone, and another client can
# take the keyboard and the pointer at once. The saver's own process
# ignores the first three.
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/peer_lib.sh"

saver_child() { cat "/proc/$E2E_SAVER_PID/task/$E2E_SAVER_PID/children" 2>/dev/null | awk '{print $1}'; }

# The grab can be had (x_peer says ready), and is let go again.
expect_grab_free() {
  e2e_start_peer "grab-$1"
  e2e_stop_peer "$E2E_LAST_PEER"
}

end_with() {
  local signal=$1 number=$2 child_ignores=${3:-} child
  e2e_start_saver /s
  e2e_window >/dev/null
  e2e_wait_for_screen 10 e2e_some_board_shown "$E2E_WORK/board.$signal.png" ||
    e2e_fail "$signal: the board never appeared"
  child=$(saver_child)
  [ -n "$child" ] || e2e_fail "$signal: the saver runs in no child process"
  if [ -n "$child_ignores" ]; then
    # Only the guardian answers: the child goes on as if nothing came.
    kill "-$signal" "$child"
    sleep 0.5
    e2e_expect_running
    [ "$(saver_child)" = "$child" ] || e2e_fail "$signal: the child did not ignore it"
  fi
  kill "-$signal" "$E2E_SAVER_PID"
  e2e_expect_exit $((128 + number))
  # The guardian's own end, not a death by the signal (which a shell
  # reports with the same number).
  grep -q "^keldoran: ended by signal $number " "$E2E_WORK/saver.err" ||
    e2e_fail "$signal: the guardian did not answer it: $(cat "$E2E_WORK/saver.err")"
  [ ! -e "/proc/$child" ] || e2e_fail "$signal: the saver's process outlived the guardian"
  expect_grab_free keyboard
  expect_grab_free pointer
  echo "$signal: ended with $((128 + number)), grabs free"
}

e2e_steps() {
  "$PROTECT_SAVER" "$KELDORAN_PROFILE_DIR" "Chalk42" || e2e_fail "cannot write the profile"
  end_with TERM 15 child-ignores
  end_with INT 2 child-ignores
  end_with HUP 1 child-ignores
  end_with USR1 10
  end_with ALRM 14
  end_with RTMIN+3 $(($(kill -l RTMIN) + 3))
}

e2e_main_with_peers
