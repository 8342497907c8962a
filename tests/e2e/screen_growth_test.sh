#!/usr/bin/env bash
# The screen grows while the saver runs (xrandr on a resizeable Xephyr: a
# monitor that takes a larger mode, as when a desktop extends onto a new
# one). The new part of the screen is covered at once and stays covered:
# the desktop (a red window larger than the screen was) never shows, the
# saver's windows cover all of the new screen, and the board stays on it.
# Then the screen shrinks under a saver started on the large one: its
# window takes the new size and the board comes back within it.
E2E_SCREEN_WIDTH=1700
E2E_SCREEN_HEIGHT=1300
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/peer_lib.sh"

E2E_PEER_TOOLS="Xephyr xrandr"
GROWN=1600x1200
# Screenshots taken after the change; the first is taken at once.
WATCH_SHOTS=8

no_red() {
  local box
  box=$(e2e_box_of_colour "$1" "#FF0000")
  [ "${box%%x*}" -eq 0 ]
}

# The bounding box of the saver's mapped windows.
covered_box() {
  local box left=99999 top=99999 right=0 bottom=0 WIDTH HEIGHT X Y
  for box in $(e2e_saver_window_boxes); do
    IFS='x+' read -r WIDTH HEIGHT X Y <<<"$box"
    ((X < left)) && left=$X
    ((Y < top)) && top=$Y
    ((X + WIDTH > right)) && right=$((X + WIDTH))
    ((Y + HEIGHT > bottom)) && bottom=$((Y + HEIGHT))
  done
  echo "$((right - left))x$((bottom - top))+$left+$top"
}

e2e_steps() {
  e2e_start_xephyr -resizeable -screen 800x600
  e2e_start_peer desktop "${GROWN%x*}" "${GROWN#*x}"
  e2e_start_saver /s
  e2e_window >/dev/null
  e2e_wait_for_screen 10 e2e_some_board_shown "$E2E_WORK/board.png" || e2e_fail "the board never appeared"
  xrandr -s "$GROWN" 2>/dev/null
  [ "$(xdpyinfo | awk '/dimensions:/ {print $2}')" = "$GROWN" ] || e2e_fail "xrandr did not grow the screen"
  local shot
  for shot in $(seq "$WATCH_SHOTS"); do
    e2e_screenshot "$E2E_WORK/grown$shot.png"
    [ "$(identify -format %wx%h "$E2E_WORK/grown$shot.png")" = "$GROWN" ] ||
      e2e_fail "shot $shot is not of the grown screen"
    # The first shot may catch the moment before the saver heard of it.
    if ((shot > 1)); then
      no_red "$E2E_WORK/grown$shot.png" ||
        e2e_fail "shot $shot shows the desktop: $(e2e_box_of_colour "$E2E_WORK/grown$shot.png" "#FF0000")"
    fi
    sleep 0.2
  done
  [ "$(covered_box)" = "$GROWN+0+0" ] || e2e_fail "the saver's windows cover $(covered_box), not $GROWN+0+0"
  e2e_wait_for_screen 10 e2e_some_board_shown "$E2E_WORK/board2.png" || e2e_fail "no board after the change"
  e2e_only_board_shown "$E2E_WORK/board2.png" || e2e_fail "more than a board shows"
  e2e_expect_running
  kill "$E2E_SAVER_PID"
  e2e_expect_exit 143

  e2e_start_saver /s
  e2e_window >/dev/null
  e2e_wait_for_screen 10 e2e_some_board_shown "$E2E_WORK/large.png" || e2e_fail "no board on the large screen"
  xrandr -s 800x600 2>/dev/null
  e2e_wait_for 10 grep -q "area is now 800x600" "$E2E_WORK/saver.err" ||
    e2e_fail "the saver did not follow the smaller screen: $(cat "$E2E_WORK/saver.err")"
  [ "$(covered_box)" = "800x600+0+0" ] || e2e_fail "the saver's windows cover $(covered_box), not 800x600+0+0"
  e2e_wait_for_screen 10 e2e_some_board_shown "$E2E_WORK/small.png" || e2e_fail "no board on the smaller screen"
  e2e_only_board_shown "$E2E_WORK/small.png" && no_red "$E2E_WORK/small.png" ||
    e2e_fail "the smaller screen shows more than a board: $(e2e_box_of_content "$E2E_WORK/small.png")"
  e2e_expect_running
}

e2e_main_with_peers
