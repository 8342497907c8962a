#!/usr/bin/env bash
# With protection on, input brings up the prompt; a wrong password typed
# with real keys keeps the saver, the right one ends it with 0.
. "$(dirname "$0")/e2e_lib.sh"

PROTECT_SAVER=${KELDORAN_E2E_PROTECT_SAVER:?is the helper that sets a password}
# Shifted and unshifted keys; xdotool types only what the X keymap has keys
# for (characters it must map to a spare key are lost on a busy machine).
PASSWORD="Chalk-Board42"

e2e_steps() {
  "$PROTECT_SAVER" "$KELDORAN_PROFILE_DIR" "$PASSWORD" || e2e_fail "cannot write the profile"
  e2e_start_saver /s
  e2e_window >/dev/null
  e2e_wait_for_screen 10 e2e_some_board_shown "$E2E_WORK/board.png" || e2e_fail "the board never appeared"

  xdotool key space
  e2e_wait_for_screen 10 e2e_dialog_shown "$E2E_WORK/prompt.png" || e2e_fail "no password prompt"
  E2E_PROMPT_FRAME=$(e2e_box_of_colour "$E2E_WORK/prompt.png" "$E2E_ACTIVE_FRAME")
  e2e_expect_running

  xdotool type --delay 20 "chalk41"
  xdotool key Return
  # The wrong-password notice; Return closes it and the saver stays.
  e2e_wait_for_screen 10 e2e_notice_shown "$E2E_WORK/notice.png" || e2e_fail "no wrong-password notice"
  xdotool key Return
  e2e_wait_for_screen 10 e2e_no_dialog_shown "$E2E_WORK/after_notice.png" ||
    e2e_fail "a dialog stays up after the notice"
  e2e_expect_running

  xdotool key space
  e2e_wait_for_screen 10 e2e_dialog_shown "$E2E_WORK/prompt2.png" || e2e_fail "no second prompt"
  # Letter case does not matter to the comparison; the typed text is exact.
  xdotool type --delay 20 "$PASSWORD"
  xdotool key Return
  e2e_expect_exit 0
}

e2e_main
