#!/usr/bin/env bash
# On sway, the saver's process dies at once, again and again: the guardian
# stops starting it, says so on stderr and in one line of text across the
# middle of the screen, keeps the session covered and ends only when it is
# ended itself, giving the desktop back. (How many deaths, and how quick,
# is a unit test's; here: the notice and the lock on a real compositor.)
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

PROTECT_SAVER=${KELDORAN_E2E_PROTECT_SAVER:?is the helper that sets a password}
WL_TOOLS="sway wtype weston-eventdemo stdbuf pgrep"
SCREEN_HEIGHT=1080

saver_children() { pgrep -P "$E2E_SAVER_PID"; }
# The notice: one line of light text across the middle, nothing else.
notice_shown() {
  local width height y
  IFS='x+' read -r width height _ y <<<"$(e2e_box_of_content "$1")"
  [ "$width" -ge 200 ] && [ "$height" -le 24 ] && [ "$y" -ge $((SCREEN_HEIGHT / 2 - 20)) ] &&
    [ "$y" -le $((SCREEN_HEIGHT / 2 + 20)) ]
}

e2e_steps() {
  wl_start_sway 1920x1080
  wl_start_client eventdemo weston-eventdemo --log-key
  e2e_wait_for_screen 10 wl_desktop_shown "$E2E_WORK/desktop.png" || e2e_fail "the client never showed"
  wl_protect_saver "Chalk42"

  e2e_start_saver /s
  e2e_expect_guardian_gives_up saver_children
  e2e_wait_for_screen 10 notice_shown "$E2E_WORK/notice.png" ||
    e2e_fail "no notice on a black screen: $(e2e_box_of_content "$E2E_WORK/notice.png")"
  # Keys reach neither the guardian's end nor the desktop's client.
  wl_type x
  sleep 0.5
  e2e_expect_running
  ! grep -q "^key " "$E2E_WORK/eventdemo.out" || e2e_fail "a key reached the desktop: $(cat "$E2E_WORK/eventdemo.out")"
  kill -TERM "$E2E_SAVER_PID"
  e2e_expect_exit 143
  e2e_wait_for_screen 5 wl_desktop_shown "$E2E_WORK/after.png" || e2e_fail "the desktop did not come back"
}

wl_main "$@"
