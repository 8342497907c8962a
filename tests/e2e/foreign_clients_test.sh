#!/usr/bin/env bash
# What another client of the display does to a running saver that is not
# protected (so that any input it believed would end it): it sends the
# window manager's close message, made-up input, or it destroys,
# reparents, reshapes or covers the saver's window with a child, or it
# composites the screen and paints all but the saver's windows. The saver
# goes on, the desktop (a red window below all others) never shows for long, and the screen is the
# saver's again at once; a real key then ends it as usual.
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/peer_lib.sh"

SETTLE_SECONDS=5
# Given to the saver to act on what it believed, had it believed it.
WRONG_BELIEF_SECONDS=1

# (A box of no pixels is "0x0+W+H".)
no_red() {
  local box
  box=$(e2e_box_of_colour "$1" "#FF0000")
  [ "${box%%x*}" -eq 0 ]
}
only_the_saver() { no_red "$1" && e2e_only_board_shown "$1"; }

# `x_peer DEED WINDOW`, after which the saver still runs and, within a
# moment, nothing but the saver's black and board shows.
expect_shrugged_off() {
  local deed=$1 window=$2
  "$X_PEER" "$deed" "$window" >"$E2E_WORK/$deed.out" 2>&1 || e2e_fail "x_peer $deed failed: $(cat "$E2E_WORK/$deed.out")"
  sleep "$WRONG_BELIEF_SECONDS"
  e2e_expect_running
  e2e_wait_for_screen "$SETTLE_SECONDS" only_the_saver "$E2E_WORK/$deed.png" ||
    e2e_fail "after $deed the screen shows what the saver should cover: $(e2e_box_of_content "$E2E_WORK/$deed.png")"
  echo "$deed: shrugged off"
}

e2e_steps() {
  e2e_start_peer desktop
  e2e_start_saver /s
  local saver
  saver=$(e2e_window)
  e2e_wait_for_screen 10 e2e_some_board_shown "$E2E_WORK/board.png" || e2e_fail "the board never appeared"
  expect_shrugged_off close "$saver"
  expect_shrugged_off send-input "$saver"
  local deed
  for deed in destroy reparent shape; do
    expect_shrugged_off "$deed" "$(e2e_window)"
    grep -q "another client .* a window of the saver.s; it is whole again" "$E2E_WORK/saver.err" ||
      e2e_fail "$deed went unnoticed: $(cat "$E2E_WORK/saver.err")"
  done
  # A white window mapped inside the saver's, held by its maker.
  e2e_start_peer child "$(e2e_window)"
  sleep "$WRONG_BELIEF_SECONDS"
  e2e_wait_for_screen "$SETTLE_SECONDS" only_the_saver "$E2E_WORK/child.png" ||
    e2e_fail "a window mapped inside the saver's stays: $(e2e_box_of_content "$E2E_WORK/child.png")"
  e2e_expect_running
  # A compositing manager that paints everything but the saver's windows.
  e2e_start_peer hostile-compositor
  sleep "$WRONG_BELIEF_SECONDS"
  e2e_wait_for_screen "$SETTLE_SECONDS" only_the_saver "$E2E_WORK/compositor.png" ||
    e2e_fail "a compositor paints over the saver: $(e2e_box_of_content "$E2E_WORK/compositor.png")"
  e2e_expect_running
  # Still ended by what a person does.
  xdotool key space
  e2e_expect_exit 0
}

e2e_main_with_peers
