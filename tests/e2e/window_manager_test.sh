#!/usr/bin/env bash
# Under a window manager (openbox) with another client focused (xev), the
# protected saver takes the keyboard: the keys typed at the prompt reach
# only the prompt, and the right password ends it with 0.
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/peer_lib.sh"

E2E_PEER_TOOLS="openbox xev xprop"
# On a busy machine openbox and xev can take long to come up.
STARTUP_SECONDS=30
PASSWORD="Chalk-Board42"
DIALOG_FACE="#C0C0C0"

dialog_shown() {
  local width height
  IFS='x+' read -r width height _ <<<"$(e2e_box_of_colour "$1" "$DIALOG_FACE")"
  [ "$width" -ge 150 ] && [ "$height" -ge 80 ]
}
window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
xev_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$XEV_WINDOW" ]; }
keys_in_xev_log() { grep -c -E "^Key(Press|Release) event" "$E2E_WORK/xev.log" || true; }

e2e_steps() {
  "$PROTECT_SAVER" "$KELDORAN_PROFILE_DIR" "$PASSWORD" || e2e_fail "cannot write the profile"
  # xev first, so that its window is there whatever openbox is busy with;
  # openbox then takes it over and gives it the focus.
  e2e_start_client xev -geometry 400x300+100+100 >"$E2E_WORK/xev.log"
  e2e_wait_for "$STARTUP_SECONDS" xdotool search --onlyvisible --name "Event Tester" >/dev/null ||
    e2e_fail "xev's window never appeared"
  XEV_WINDOW=$(xdotool search --onlyvisible --name "Event Tester" | head -n1)
  e2e_start_client openbox --sm-disable 2>"$E2E_WORK/openbox.log"
  e2e_wait_for "$STARTUP_SECONDS" window_manager_running ||
    e2e_fail "openbox did not start: $(cat "$E2E_WORK/openbox.log")"
  xdotool windowactivate "$XEV_WINDOW" 2>/dev/null || xdotool windowfocus "$XEV_WINDOW"
  e2e_wait_for "$STARTUP_SECONDS" xev_focused || e2e_fail "xev never had the focus"
  # xev does see keys while it has the focus.
  xdotool key x
  e2e_wait_for 10 sh -c "grep -q '^KeyRelease event' '$E2E_WORK/xev.log'" || e2e_fail "xev saw no key"
  local before
  before=$(keys_in_xev_log)

  e2e_start_saver /s
  e2e_window >/dev/null
  e2e_wait_for_screen 10 e2e_some_board_shown "$E2E_WORK/board.png" || e2e_fail "the board never appeared"
  xdotool key space
  e2e_wait_for_screen 10 dialog_shown "$E2E_WORK/prompt.png" || e2e_fail "no password prompt"
  xdotool type --delay 20 "$PASSWORD"
  xdotool key Return
  e2e_expect_exit 0
  local after
  after=$(keys_in_xev_log)
  [ "$after" -eq "$before" ] || e2e_fail "xev saw $((after - before)) key events while the saver ran"
}

e2e_main_with_peers "$@"
