#!/usr/bin/env bash
# With protection on, input brings up the prompt; a wrong password typed
# with real keys keeps the saver, the right one ends it with 0.
. "$(dirname "$0")/e2e_lib.sh"

PROTECT_SAVER=${KELDORAN_E2E_PROTECT_SAVER:?is the helper that sets a password}
# Shifted and unshifted keys; xdotool types only what the X keymap has keys
# for (characters it must map to a spare key are lost on a busy machine).
PASSWORD="Chalk-Board42"
DIALOG_FACE="#C0C0C0"
ACTIVE_FRAME="#000080"  # the frame and caption of the active dialog

# A dialog is up: a large patch of the dialog face colour.
dialog_shown() {
  local box width height
  box=$(e2e_box_of_colour "$1" "$DIALOG_FACE")
  IFS='x+' read -r width height _ <<<"$box"
  [ "$width" -ge 150 ] && [ "$height" -ge 80 ]
}
no_dialog_shown() { ! dialog_shown "$1"; }
# Another dialog than the prompt is the active one: the notice, over it.
notice_shown() {
  local frame
  frame=$(e2e_box_of_colour "$1" "$ACTIVE_FRAME")
  dialog_shown "$1" && [ "$frame" != "$PROMPT_FRAME" ] && [ "${frame%%x*}" -gt 100 ]
}

e2e_steps() {
  "$PROTECT_SAVER" "$KELDORAN_PROFILE_DIR" "$PASSWORD" || e2e_fail "cannot write the profile"
  e2e_start_saver /s
  e2e_window >/dev/null
  e2e_wait_for_screen 10 e2e_some_board_shown "$E2E_WORK/board.png" || e2e_fail "the board never appeared"

  xdotool key space
  e2e_wait_for_screen 10 dialog_shown "$E2E_WORK/prompt.png" || e2e_fail "no password prompt"
  PROMPT_FRAME=$(e2e_box_of_colour "$E2E_WORK/prompt.png" "$ACTIVE_FRAME")
  e2e_expect_running

  xdotool type --delay 20 "chalk41"
  xdotool key Return
  # The wrong-password notice; Return closes it and the saver stays.
  e2e_wait_for_screen 10 notice_shown "$E2E_WORK/notice.png" || e2e_fail "no wrong-password notice"
  xdotool key Return
  e2e_wait_for_screen 10 no_dialog_shown "$E2E_WORK/after_notice.png" ||
    e2e_fail "a dialog stays up after the notice"
  e2e_expect_running

  xdotool key space
  e2e_wait_for_screen 10 dialog_shown "$E2E_WORK/prompt2.png" || e2e_fail "no second prompt"
  # Letter case does not matter to the comparison; the typed text is exact.
  xdotool type --delay 20 "$PASSWORD"
  xdotool key Return
  e2e_expect_exit 0
}

e2e_main
