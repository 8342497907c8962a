#!/usr/bin/env bash
# On sway, the key that ends the saver is let go of a moment later: the
# client that has the keyboard next hears nothing of it, neither its press
# nor its release (the saver lets the screen go only once no key is held,
# for a second at most).
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

WL_TOOLS="sway wtype weston-eventdemo stdbuf"

board_alone() {
  local share
  share=$(wl_share_not_black "$1")
  [ "$share" -ge 1 ] && [ "$share" -lt 20 ]
}
keys_logged() { grep -c '^key ' "$E2E_WORK/eventdemo.out" || true; }
keys_logged_at_least() { [ "$(keys_logged)" -ge "$1" ]; }

e2e_steps() {
  wl_start_sway 1920x1080
  wl_start_client eventdemo weston-eventdemo --log-key
  e2e_wait_for_screen 10 wl_desktop_shown "$E2E_WORK/desktop.png" || e2e_fail "the client never showed"
  # The client hears keys, pressed and let go, while it has the keyboard.
  wl_type a
  e2e_wait_for 5 keys_logged_at_least 2 ||
    e2e_fail "the client heard no keys: $(cat "$E2E_WORK/eventdemo.out")"
  local before
  before=$(keys_logged)

  e2e_start_saver /s
  e2e_wait_for_screen 10 board_alone "$E2E_WORK/board.png" ||
    e2e_fail "no board; stderr: $(cat "$E2E_WORK/saver.err")"
  # Pressed, held, let go.
  wl_run wtype -s 200 -P x -s 300 -p x
  e2e_expect_exit 0
  e2e_wait_for_screen 5 wl_desktop_shown "$E2E_WORK/after.png" || e2e_fail "the desktop did not come back"
  wl_type b
  e2e_wait_for 5 keys_logged_at_least $((before + 2)) ||
    e2e_fail "the client hears no keys after the saver: $(cat "$E2E_WORK/eventdemo.out")"
  [ "$(tail -n +$((before + 1)) "$E2E_WORK/eventdemo.out" | grep -c '^key ')" -eq 2 ] ||
    e2e_fail "the client heard of the saver's key: $(tail -n +$((before + 1)) "$E2E_WORK/eventdemo.out")"
}

wl_main "$@"
