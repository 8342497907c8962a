#!/usr/bin/env bash
# --daemonize: the process started ends with 0 once the grabs are held, and
# the saver goes on (its board shown, a key still ends it); when the grab
# cannot be had, the started process ends with the saver's 4.
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/peer_lib.sh"

saver_left() { pgrep -f "^$KELDORAN --daemonize /s" >/dev/null; }
saver_gone() { ! saver_left; }

e2e_steps() {
  e2e_start_saver --daemonize /s
  e2e_expect_exit 0
  saver_left || e2e_fail "no saver went on: $(cat "$E2E_WORK/saver.err")"
  e2e_wait_for_screen 10 e2e_some_board_shown "$E2E_WORK/board.png" || e2e_fail "no board"
  xdotool key space
  e2e_wait_for 10 saver_gone || e2e_fail "a key did not end the saver"

  e2e_start_peer grab-keyboard
  e2e_start_saver --daemonize /s
  e2e_expect_exit 4
  e2e_stop_peers
}

e2e_main_with_peers
