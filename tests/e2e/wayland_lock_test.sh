#!/usr/bin/env bash
# A protected saver on sway locks the session: the board on a black screen
# and nothing of the desktop, not even a window mapped meanwhile; keys go
# to the prompt alone (not to the client that had the focus); a wrong
# password keeps the lock, the right one ends it with 0 and gives the
# desktop back.
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

PROTECT_SAVER=${KELDORAN_E2E_PROTECT_SAVER:?is the helper that sets a password}
WL_TOOLS="sway wtype weston-flower weston-eventdemo stdbuf"
PASSWORD="Chalk-Board42"

keys_logged() { grep -c '^key ' "$E2E_WORK/eventdemo.out" || true; }

e2e_steps() {
  wl_start_sway 1920x1080
  wl_start_client eventdemo weston-eventdemo --log-key
  e2e_wait_for_screen 10 wl_desktop_shown "$E2E_WORK/desktop.png" || e2e_fail "the clients never showed"
  wl_type x
  e2e_wait_for 5 test "$(keys_logged)" -ge 2 || e2e_fail "the focused client hears no keys"
  wl_protect_saver "$PASSWORD"
  local before
  before=$(keys_logged)

  e2e_start_saver /s
  e2e_wait_for_screen 10 wl_board_alone "$E2E_WORK/board.png" ||
    e2e_fail "no board alone on the screen; stderr: $(cat "$E2E_WORK/saver.err")"
  wl_start_client late weston-flower
  sleep 1
  e2e_screenshot "$E2E_WORK/late.png"
  wl_board_alone "$E2E_WORK/late.png" || e2e_fail "a window mapped during the lock shows"

  wl_type -k space
  e2e_wait_for_screen 10 e2e_dialog_shown "$E2E_WORK/prompt.png" || e2e_fail "no password prompt"
  E2E_PROMPT_FRAME=$(e2e_box_of_colour "$E2E_WORK/prompt.png" "$E2E_ACTIVE_FRAME")
  wl_type chalk41 -k Return
  e2e_wait_for_screen 10 e2e_notice_shown "$E2E_WORK/notice.png" || e2e_fail "no wrong-password notice"
  wl_type -k Return
  e2e_wait_for_screen 10 e2e_no_dialog_shown "$E2E_WORK/after_notice.png" ||
    e2e_fail "a dialog stays up after the notice"
  e2e_expect_running
  wl_type -k space
  e2e_wait_for_screen 10 e2e_dialog_shown "$E2E_WORK/prompt2.png" || e2e_fail "no second prompt"
  wl_type "$PASSWORD" -k Return
  e2e_expect_exit 0
  [ "$(keys_logged)" -eq "$before" ] ||
    e2e_fail "the focused client heard keys of the lock: $(tail -n +$((before + 1)) "$E2E_WORK/eventdemo.out")"
  e2e_wait_for_screen 5 wl_desktop_shown "$E2E_WORK/after.png" || e2e_fail "the desktop did not come back"
}

wl_main "$@"
