#!/usr/bin/env bash
# The saver's process dies at once, again and again: the guardian stops
# starting it, says so on stderr and on the screen, and keeps the screen
# black and both grabs until it is ended itself. (How many deaths, and how
# quick, is a unit test's; here: the notice and the grabs on a real server.)
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/peer_lib.sh"


saver_children() { cat "/proc/$E2E_SAVER_PID/task/$E2E_SAVER_PID/children" 2>/dev/null; }
# The notice: one line of white text across the middle, nothing else.
notice_shown() {
  local width height x y
  IFS='x+' read -r width height x y <<<"$(e2e_box_of_content "$1")"
  [ "$width" -ge 200 ] && [ "$height" -le 20 ] && [ "$y" -ge $((E2E_SCREEN_HEIGHT / 2 - 20)) ] &&
    [ "$y" -le $((E2E_SCREEN_HEIGHT / 2 + 20)) ]
}
expect_grab_held() {
  local status=0
  timeout 10 "$X_PEER" "grab-$1" >"$E2E_WORK/peer.$1" 2>&1 || status=$?
  [ "$status" -eq 1 ] || e2e_fail "another client could take the $1 (status $status): $(cat "$E2E_WORK/peer.$1")"
}

e2e_steps() {
  "$PROTECT_SAVER" "$KELDORAN_PROFILE_DIR" "Chalk42" || e2e_fail "cannot write the profile"
  e2e_start_saver /s
  e2e_window >/dev/null
  e2e_expect_guardian_gives_up saver_children
  e2e_wait_for_screen 10 notice_shown "$E2E_WORK/notice.png" ||
    e2e_fail "no notice on a black screen: $(e2e_box_of_content "$E2E_WORK/notice.png")"
  expect_grab_held keyboard
  expect_grab_held pointer
  xdotool key space
  sleep 0.5
  e2e_expect_running
  kill -TERM "$E2E_SAVER_PID"
  e2e_expect_exit 143
}

e2e_main_with_peers
