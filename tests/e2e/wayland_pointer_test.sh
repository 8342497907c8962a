#!/usr/bin/env bash
# The pointer on Wayland, through our own compositor's exact events: its
# first appearance over the saver (wl_pointer.enter, anywhere) is where it
# is, not a move, and moves of up to 3 pixels from there are a jiggle, so
# neither ends an unprotected saver, nor does a step over the edge onto the
# next output; a larger move ends it with 0. On a protected saver a move
# brings the prompt and the board stays locked until the password. The
# saver hides the cursor.
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/test_compositor_lib.sh"

PROTECT_SAVER=${KELDORAN_E2E_PROTECT_SAVER:?is the helper that sets a password}
WAYLAND_PASSWORD="chalk"

cursor_hidden() { grep -cx "cursor hidden" "$E2E_WORK/compositor.log" || true; }
cursor_hidden_more_than() { [ "$(cursor_hidden)" -gt "$1" ]; }
# The pointer over output OUTPUT's surface at X Y, and the saver through
# with it: it hides the cursor on each enter. Moves that came with the
# enter would be one with it (Windows keeps only the last position), so
# they wait.
pointer_enters() {
  local before
  before=$(cursor_hidden)
  tc_send "pointer-enter $*"
  e2e_wait_for 10 cursor_hidden_more_than "$before" ||
    e2e_fail "the cursor was not hidden: $(cat "$E2E_WORK/compositor.log")"
}
# A move of far more than 3 pixels, to one or the other place (so a move
# the saver took for its first sighting is followed by a real one), and
# the picture after it.
move_and_look() {
  MOVES=$((${MOVES:-0} + 1))
  tc_send "pointer-move $((340 + MOVES % 2 * 40)) 240"
  tc_snapshot "$1" && e2e_dialog_shown "$1"
}

e2e_steps() {
  tc_start --script
  e2e_start_saver /s
  tc_board_up
  # Far from (0,0) and from the middle: a saver that measured the first
  # sighting from either would end here.
  # Each position within 3 pixels of every other, so it is a jiggle
  # whichever of them the saver happens to see first.
  pointer_enters 1022 500
  tc_send "pointer-move 1023 500"
  tc_send "pointer-move 1023 501"
  tc_send "pointer-move 1022 501"
  # Over the edge onto the second output (at x 1024 of the desktop): two
  # pixels on, though its surface's own x is 0.
  tc_send "pointer-leave"
  pointer_enters 0 500 1
  # Nothing can be awaited when nothing should happen: give it a moment.
  sleep 2
  e2e_expect_running
  tc_send "pointer-move 30 520"
  e2e_expect_exit 0
  tc_stop unprotected

  "$PROTECT_SAVER" "$KELDORAN_PROFILE_DIR" "$WAYLAND_PASSWORD" || e2e_fail "cannot write the profile"
  tc_start --script
  e2e_start_saver /s
  tc_board_up
  tc_send "enter"
  pointer_enters 300 200
  e2e_wait_for 10 move_and_look "$E2E_WORK/prompt.ppm" || e2e_fail "a move brought no prompt"
  e2e_expect_running
  ! tc_said "unlocked" || e2e_fail "a move unlocked a protected saver"
  tc_send "type c" "type h" "type a" "type l" "type k" "type Return"
  e2e_expect_exit 0
  e2e_wait_for 10 tc_said "unlocked" || e2e_fail "the password did not unlock: $(cat "$E2E_WORK/compositor.log")"
  tc_stop protected
}

tc_main
