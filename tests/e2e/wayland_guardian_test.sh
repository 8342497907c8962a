#!/usr/bin/env bash
# The guardian on sway: the saver's process killed leaves the session
# covered, a new one draws a board and the password still ends it; the
# guardian ended with SIGTERM gives the desktop back with 143; with
# --daemonize the process started ends with 0 once the session is locked,
# and the saver goes on until a key ends it; /c is a window on the desktop.
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

PROTECT_SAVER=${KELDORAN_E2E_PROTECT_SAVER:?is the helper that sets a password}
WL_TOOLS="sway wtype weston-eventdemo stdbuf pgrep"
PASSWORD="Chalk42"

board_alone() {
  local share
  share=$(wl_share_not_black "$1")
  [ "$share" -ge 1 ] && [ "$share" -lt 20 ]
}
# The desktop never shows for a while: every screenshot is black or a board.
stays_covered() {
  local deadline=$((SECONDS + $1)) shot=0
  while ((SECONDS < deadline)); do
    shot=$((shot + 1))
    e2e_screenshot "$E2E_WORK/covered.$shot.png"
    [ "$(wl_share_not_black "$E2E_WORK/covered.$shot.png")" -lt 20 ] || return 1
  done
}
child_of_guardian() { pgrep -P "$E2E_SAVER_PID" | head -n1; }
saver_left() { pgrep -f "^$WL_KELDORAN --daemonize /s" >/dev/null; }
saver_gone() { ! saver_left; }

e2e_steps() {
  wl_start_sway 1920x1080
  wl_start_client eventdemo weston-eventdemo
  e2e_wait_for_screen 10 wl_desktop_shown "$E2E_WORK/desktop.png" || e2e_fail "the client never showed"
  wl_protect_saver "$PASSWORD"

  e2e_start_saver /s
  e2e_wait_for_screen 10 board_alone "$E2E_WORK/board.png" ||
    e2e_fail "no board; stderr: $(cat "$E2E_WORK/saver.err")"
  local child
  child=$(child_of_guardian)
  [ -n "$child" ] || e2e_fail "the saver has no child: no guardian holds the lock"
  kill -KILL "$child"
  stays_covered 2 || e2e_fail "the desktop showed when the saver's process died"
  e2e_expect_running
  e2e_wait_for_screen 10 board_alone "$E2E_WORK/again.png" || e2e_fail "no new board after the child died"
  [ "$(child_of_guardian)" != "$child" ] || e2e_fail "no new child"
  wl_type -k space
  e2e_wait_for_screen 10 e2e_dialog_shown "$E2E_WORK/prompt.png" || e2e_fail "no prompt from the new child"
  wl_type "$PASSWORD" -k Return
  e2e_expect_exit 0

  e2e_start_saver /s
  e2e_wait_for_screen 10 board_alone "$E2E_WORK/board2.png" || e2e_fail "no board the second time"
  kill -TERM "$E2E_SAVER_PID"
  e2e_expect_exit 143
  e2e_wait_for_screen 5 wl_desktop_shown "$E2E_WORK/after.png" || e2e_fail "the desktop did not come back"

  rm -f "$KELDORAN_PROFILE_DIR/control.ini"
  e2e_start_saver --daemonize /s
  e2e_expect_exit 0
  saver_left || e2e_fail "no saver went on: $(cat "$E2E_WORK/saver.err")"
  e2e_wait_for_screen 10 board_alone "$E2E_WORK/daemon.png" || e2e_fail "no board from the daemon"
  wl_type x
  e2e_wait_for 10 saver_gone || e2e_fail "a key did not end the daemon's saver"
  e2e_wait_for_screen 5 wl_desktop_shown "$E2E_WORK/after_daemon.png" || e2e_fail "the desktop did not come back"

  # The configure dialog: a window of the desktop's, which Escape closes with 1.
  e2e_start_saver /c
  e2e_wait_for_screen 10 e2e_dialog_shown "$E2E_WORK/configure.png" || e2e_fail "no configure dialog"
  wl_type -k Escape
  e2e_expect_exit 1
}

wl_main "$@"
