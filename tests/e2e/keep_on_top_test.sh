#!/usr/bin/env bash
# Other clients map, raise or unmap windows while the saver runs: the
# saver's windows come back on top at once (the aim is within half a
# second; a busy machine is given more) and the screen is black again but
# for the board, which is whole again too (what the server lost is drawn
# again, not left black until the next board).
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/peer_lib.sh"

E2E_PEER_TOOLS="xev"
SETTLE_SECONDS=5

board_and_nothing_else() {
  e2e_only_board_shown "$1" && e2e_some_board_shown "$1"
}

expect_only_board() {
  e2e_wait_for_screen "$SETTLE_SECONDS" board_and_nothing_else "$E2E_WORK/$1.png" ||
    e2e_fail "after $1 the screen shows more than the board: $(e2e_box_of_content "$E2E_WORK/$1.png")"
  e2e_expect_running
}

e2e_steps() {
  # Protected, so that nothing a window manager-less server does to the
  # pointer can end the saver; input is not what is tested here.
  "$PROTECT_SAVER" "$KELDORAN_PROFILE_DIR" "Chalk42" || e2e_fail "cannot write the profile"
  e2e_start_saver /s
  local saver
  saver=$(e2e_window)
  e2e_wait_for_screen 10 e2e_some_board_shown "$E2E_WORK/board.png" || e2e_fail "the board never appeared"

  # An override-redirect window mapped over the whole screen, above all.
  e2e_start_peer window 0 0 "$E2E_SCREEN_WIDTH" "$E2E_SCREEN_HEIGHT"
  expect_only_board override_redirect_mapped
  e2e_stop_peer "$E2E_LAST_PEER"

  # An ordinary window mapped, then raised.
  e2e_start_client xev -geometry 800x600+0+0 >/dev/null
  local xev_window
  e2e_wait_for 10 xdotool search --onlyvisible --name "Event Tester" >/dev/null ||
    e2e_fail "xev's window never appeared"
  xev_window=$(xdotool search --onlyvisible --name "Event Tester" | head -n1)
  expect_only_board window_mapped
  xdotool windowraise "$xev_window"
  expect_only_board window_raised

  # Ours unmapped, moved, resized by another client.
  xdotool windowunmap "$saver"
  expect_only_board saver_unmapped
  e2e_saver_window_mapped || e2e_fail "the saver's window stayed unmapped"
  xdotool windowmove "$saver" 300 200
  expect_only_board saver_moved
  xdotool windowsize "$saver" 400 300
  expect_only_board saver_resized
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$saver")
  grep -q "^X=0$" <<<"$geometry" && grep -q "^WIDTH=$E2E_SCREEN_WIDTH$" <<<"$geometry" ||
    e2e_fail "the saver's window is not back over the screen: $geometry"
}

e2e_main_with_peers
