#!/usr/bin/env bash
# Under a window manager (openbox) with another client focused (xev), the
# protected saver takes the keyboard: the keys typed at the prompt reach
# only the prompt, and the right password ends it with 0.
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/peer_lib.sh"

E2E_PEER_TOOLS="openbox xev xprop"
PASSWORD="Chalk-Board42"
DIALOG_FACE="#C0C0C0"

dialog_shown() {
  local width height
  IFS='x+' read -r width height _ <<<"$(e2e_box_of_colour "$1" "$DIALOG_FACE")"
  [ "$width" -ge 150 ] && [ "$height" -ge 80 ]
}

e2e_steps() {
  "$PROTECT_SAVER" "$KELDORAN_PROFILE_DIR" "$PASSWORD" || e2e_fail "cannot write the profile"
  e2e_start_openbox_with_focused_xev 400x300+100+100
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

e2e_main_with_peers
