#!/usr/bin/env bash
# As a hack, keldoran draws the saver into another client's window, as a
# settings preview gives it: a 320x240 window shows the
# 640x480 screen at half its size and follows the window when it grows,
# nothing of ours is mapped, and the saver ends with 0 when the window goes
# or on SIGTERM; the same on the root window. A bad window id is one line
# and 2.
# A small screen: the windows are small, and its screenshots are quick.
E2E_SCREEN_WIDTH=1024
E2E_SCREEN_HEIGHT=768
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/hack_lib.sh"

FOREIGN_WINDOW=${KELDORAN_E2E_FOREIGN_WINDOW:?is the helper that opens a window}

# Starts the helper's window of the given size; sets WINDOW_ID, OWNER_PID.
open_foreign_window() {
  local id_file="$E2E_WORK/window-$1x$2-$KELDORAN_PRESENTER.id"
  "$FOREIGN_WINDOW" "$1" "$2" >"$id_file" 2>"$E2E_WORK/window.err" &
  OWNER_PID=$!
  e2e_wait_for 10 test -s "$id_file" ||
    e2e_fail "the test window did not appear: $(cat "$E2E_WORK/window.err")"
  WINDOW_ID=$(cat "$id_file")
}

# Ends the helper; its window goes with its connection, but the server
# takes a moment to see that, and the next count of windows must not find it.
close_foreign_window() {
  kill "$OWNER_PID"
  wait "$OWNER_PID" 2>/dev/null || true
  window_gone() { ! xwininfo -id "$WINDOW_ID" >/dev/null 2>&1; }
  e2e_wait_for 30 window_gone || e2e_fail "the test window $WINDOW_ID outlived its owner"
}

# The board scaled to fill a window of this size (at 0, 0), none of the
# window's grey left.
board_filling() {
  local file=$1 width=$2 height=$3 scale=$4
  hack_board_inside "$file" "$scale" 0 0 "$width" "$height" &&
    [[ "$(e2e_box_of_colour "$file" "#808080")" == 0x0+* ]]
}
scaled_board_in_small_window() { board_filling "$1" 320 240 500; }
board_in_larger_window() { board_filling "$1" 800 600 1250; }
board_unscaled() { board_filling "$1" 800 600 1000; }

e2e_steps() {
  e2e_require xsetroot xwininfo
  local presenter before after
  for presenter in x11; do
    export KELDORAN_PRESENTER=$presenter
    open_foreign_window 320 240
    before=$(hack_viewable_windows)
    XSCREENSAVER_WINDOW=$WINDOW_ID e2e_start_saver
    e2e_wait_for_screen 10 scaled_board_in_small_window "$E2E_WORK/$presenter-small.png" ||
      e2e_fail "$presenter: no half-size board filling the 320x240 window (content at $(e2e_box_of_content "$E2E_WORK/$presenter-small.png"), grey at $(e2e_box_of_colour "$E2E_WORK/$presenter-small.png" '#808080'))"
    after=$(hack_viewable_windows)
    [ "$before" = "$after" ] || e2e_fail "$presenter: windows were mapped: before $before, after $after"
    ! e2e_saver_window_mapped || e2e_fail "$presenter: keldoran mapped a window of its own"

    # The picture follows the window's size: the 640x480 screen fills it.
    xdotool windowsize "$WINDOW_ID" 800 600
    e2e_wait_for_screen 10 board_in_larger_window "$E2E_WORK/$presenter-larger.png" ||
      e2e_fail "$presenter: the board did not grow with the window to 800x600 (content at $(e2e_box_of_content "$E2E_WORK/$presenter-larger.png"))"
    e2e_expect_running

    # The window goes with its owner's connection; the hack ends with it.
    close_foreign_window
    e2e_expect_exit 0

    # The same by -window-id, ended as daemons end their hacks: a window
    # of 640x480 or more is the screen itself.
    open_foreign_window 800 600
    e2e_start_saver -window-id "$WINDOW_ID"
    e2e_wait_for_screen 10 board_unscaled "$E2E_WORK/$presenter-window-id.png" ||
      e2e_fail "$presenter: no board in window $WINDOW_ID (content at $(e2e_box_of_content "$E2E_WORK/$presenter-window-id.png"))"
    kill -TERM "$E2E_SAVER_PID"
    e2e_expect_exit 0
    close_foreign_window
  done

  # The root window, when no daemon gives one: the whole screen is the
  # saver's, and still nothing is mapped.
  unset XSCREENSAVER_WINDOW
  for presenter in x11; do
    export KELDORAN_PRESENTER=$presenter
    before=$(hack_viewable_windows)
    e2e_start_saver --root
    e2e_wait_for_screen 10 hack_full_board_shown "$E2E_WORK/$presenter-root.png" ||
      e2e_fail "$presenter: no board on the root window (content at $(e2e_box_of_content "$E2E_WORK/$presenter-root.png"))"
    [ "$before" = "$(hack_viewable_windows)" ] || e2e_fail "$presenter: a window was mapped over the root"
    kill -TERM "$E2E_SAVER_PID"
    e2e_expect_exit 0
    xsetroot -solid black  # the root keeps what was drawn on it
  done

  local status=0
  "$KELDORAN" --window-id 0x >"$E2E_WORK/bad.out" 2>"$E2E_WORK/bad.err" || status=$?
  [ "$status" -eq 2 ] && [ "$(wc -l <"$E2E_WORK/bad.err")" -eq 1 ] ||
    e2e_fail "a bad window id gave $status and: $(cat "$E2E_WORK/bad.err")"
}

e2e_main
