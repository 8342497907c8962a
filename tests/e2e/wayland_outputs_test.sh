#!/usr/bin/env bash
# The saver on sway's outputs: with two, both are covered and the board
# lies wholly on the larger, and one plugged in meanwhile is covered too; on an output scaled 2x the board is twice as
# large (the module's screen is the output's size in logical pixels).
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

WL_TOOLS="sway weston-eventdemo stdbuf"
BOARD_WIDTH=483  # the board picture, unscaled
BOARD_HEIGHT=363

# Part of a screenshot, WxH+X+Y, as a file of its own.
crop() { convert "$1" -crop "$2" +repage "$3"; }
board_of_size() {
  local box width height
  box=$(e2e_box_of_content "$1")
  IFS='x+' read -r width height _ <<<"$box"
  [ "$width" -eq "$2" ] && [ "$height" -eq "$3" ]
}
first_board() { board_of_size "$1" "$BOARD_WIDTH" "$BOARD_HEIGHT"; }
first_left() { crop "$1" 1920x1080+0+0 "$1.left.png" && first_board "$1.left.png"; }
doubled_board() { board_of_size "$1" $((BOARD_WIDTH * 2)) $((BOARD_HEIGHT * 2)); }

two_outputs() {
  wl_start_sway 1920x1080
  wl_swaymsg create_output
  wl_swaymsg output HEADLESS-2 resolution 1280x720 position 1920 0
  wl_start_client left weston-eventdemo
  # The next client opens on the focused output: the first must be on the
  # left one before the focus moves.
  e2e_wait_for_screen 30 left_shown "$E2E_WORK/left.png" || e2e_fail "the first client never showed"
  wl_swaymsg focus output HEADLESS-2
  wl_start_client right weston-eventdemo
  e2e_wait_for_screen 10 both_shown "$E2E_WORK/desktop.png" || e2e_fail "the clients never showed on both"
  e2e_start_saver /s
  e2e_wait_for_screen 10 first_left "$E2E_WORK/board.png" ||
    e2e_fail "no whole board on the larger output; stderr: $(cat "$E2E_WORK/saver.err")"
  crop "$E2E_WORK/board.png" 1280x720+1920+0 "$E2E_WORK/right.png"
  [ "$(wl_share_not_black "$E2E_WORK/right.png")" -eq 0 ] && ! e2e_some_board_shown "$E2E_WORK/right.png" ||
    e2e_fail "the second output is not plain black"
  # An output plugged in during the lock is covered too.
  wl_swaymsg create_output
  wl_swaymsg output HEADLESS-3 resolution 800x600 position 3200 0
  e2e_wait_for_screen 5 third_black "$E2E_WORK/third.png" || e2e_fail "the output plugged in shows the desktop"
  kill -TERM "$E2E_SAVER_PID"
  e2e_expect_exit 143
  wl_stop_compositor
}
third_black() {
  crop "$1" 800x600+3200+0 "$1.third.png" && [ "$(identify -format %w "$1")" -ge 4000 ] &&
    [ "$(wl_share_not_black "$1.third.png")" -eq 0 ]
}
left_shown() { crop "$1" 1920x1080+0+0 "$1.left.png" && wl_desktop_shown "$1.left.png"; }
both_shown() {
  crop "$1" 1920x1080+0+0 "$1.left.png" && crop "$1" 1280x720+1920+0 "$1.right.png" &&
    wl_desktop_shown "$1.left.png" && wl_desktop_shown "$1.right.png"
}

scaled_output() {
  wl_start_sway 1920x1080 "output HEADLESS-1 scale 2"
  e2e_start_saver /s
  e2e_wait_for_screen 10 doubled_board "$E2E_WORK/scaled.png" ||
    e2e_fail "no board twice as large: $(e2e_box_of_content "$E2E_WORK/scaled.png"); stderr: $(cat "$E2E_WORK/saver.err")"
  kill -TERM "$E2E_SAVER_PID"
  e2e_expect_exit 143
}

e2e_steps() {
  two_outputs
  scaled_output
}

wl_main "$@"
