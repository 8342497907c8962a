#!/usr/bin/env bash
# "/c" shows the configure dialog; Escape ends it with 1.
. "$(dirname "$0")/e2e_lib.sh"

DIALOG_FACE="#C0C0C0"

dialog_shown() {
  local box width height
  box=$(e2e_box_of_colour "$1" "$DIALOG_FACE")
  IFS='x+' read -r width height _ <<<"$box"
  [ "$width" -ge 200 ] && [ "$height" -ge 100 ]
}

e2e_steps() {
  e2e_start_saver /c
  local window
  window=$(e2e_window)
  e2e_wait_for_screen 10 dialog_shown "$E2E_WORK/configure.png" || e2e_fail "no configure dialog"
  xdotool windowfocus --sync "$window"
  xdotool key Escape
  e2e_expect_exit 1
}

e2e_main
