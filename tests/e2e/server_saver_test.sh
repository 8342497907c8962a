#!/usr/bin/env bash
# The saver never holds off the X server's own saver (and so the monitors'
# power-down): with `xset s 3` its state turns on while keldoran /s runs.
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/peer_lib.sh"

E2E_PEER_TOOLS="xset"

server_saver_on() { [ "$("$X_PEER" saver-state)" = on ]; }

e2e_steps() {
  [ "$("$X_PEER" saver-state)" = off ] || e2e_fail "the server's saver is on before the test"
  e2e_start_saver /s
  e2e_window >/dev/null
  e2e_wait_for_screen 10 e2e_some_board_shown "$E2E_WORK/board.png" || e2e_fail "the board never appeared"
  # The idle time counts from the last input; the saver adds none.
  xset s 3 0
  e2e_wait_for 20 server_saver_on || e2e_fail "the server's saver never came on"
  e2e_expect_running
}

e2e_main_with_peers
