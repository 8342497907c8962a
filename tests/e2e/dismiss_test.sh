#!/usr/bin/env bash
# Without protection: a key ends the saver with 0; a mouse move of up to 3
# pixels does not, a larger one does.
. "$(dirname "$0")/e2e_lib.sh"

start_and_wait_for_board() {
  e2e_start_saver /s
  e2e_window >/dev/null
  e2e_wait_for_screen 10 e2e_some_board_shown "$E2E_WORK/shown.png" || e2e_fail "the board never appeared"
}

e2e_steps() {
  start_and_wait_for_board
  xdotool key space
  e2e_expect_exit 0

  start_and_wait_for_board
  xdotool mousemove_relative -- 2 1
  # Nothing can be awaited when nothing should happen: give it a moment.
  sleep 0.7
  e2e_expect_running
  xdotool mousemove_relative -- 10 10
  e2e_expect_exit 0
}

e2e_main
