#!/usr/bin/env bash
# The saver fills the screen with black and shows the whole board inside it.
. "$(dirname "$0")/e2e_lib.sh"

# The picture's size; its outermost pixels may be black shadow.
BOARD_WIDTH=490
BOARD_HEIGHT=370
EDGE=8

whole_board_shown() {
  local box width height x y
  box=$(e2e_box_of_content "$1")
  IFS='x+' read -r width height x y <<<"$box"
  [ "$width" -le "$BOARD_WIDTH" ] && [ "$width" -ge $((BOARD_WIDTH - EDGE)) ] &&
    [ "$height" -le "$BOARD_HEIGHT" ] && [ "$height" -ge $((BOARD_HEIGHT - EDGE)) ] &&
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] &&
    [ $((x + width)) -le "$E2E_SCREEN_WIDTH" ] && [ $((y + height)) -le "$E2E_SCREEN_HEIGHT" ]
}

e2e_steps() {
  e2e_start_saver /s
  e2e_window >/dev/null
  e2e_wait_for_screen 10 whole_board_shown "$E2E_WORK/board.png" ||
    e2e_fail "no whole ${BOARD_WIDTH}x${BOARD_HEIGHT} board on a black screen (content at $(e2e_box_of_content "$E2E_WORK/board.png"))"
  # The saver's window covers the whole screen.
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$(e2e_window)")
  grep -q "^WIDTH=$E2E_SCREEN_WIDTH$" <<<"$geometry" && grep -q "^HEIGHT=$E2E_SCREEN_HEIGHT$" <<<"$geometry" ||
    e2e_fail "the saver's window is not the screen's size: $geometry"
  e2e_expect_running

  # A second copy sees the first through the lock in XDG_RUNTIME_DIR and
  # ends at once with 0; the first goes on.
  local second=0
  timeout 10 "$KELDORAN" /s 2>"$E2E_WORK/second.err" || second=$?
  [ "$second" -eq 0 ] || e2e_fail "a second copy ended with $second: $(cat "$E2E_WORK/second.err")"
  e2e_expect_running
}

e2e_main
