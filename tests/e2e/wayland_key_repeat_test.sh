#!/usr/bin/env bash
# On sway, a key held in the password prompt types again and again at the
# rate the compositor gives (wl_keyboard.repeat_info), until it is let go.
# The password is one that a held key alone can give: the field fills with
# "a" to its 20 characters, one is taken back and a "b" typed in its place.
# Without repeat the field holds "b" only; a repeat that goes on after its
# key is let go takes the whole field back (BackSpace's, while the pause
# after it is longer than the repeat's delay). Then sway is told to repeat
# nothing (a rate of 0), and the same hold types a single "a".
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/wayland_lib.sh"

PROTECT_SAVER=${KELDORAN_E2E_PROTECT_SAVER:?is the helper that sets a password}
WL_TOOLS="sway wtype"
PASSWORD="aaaaaaaaaaaaaaaaaaab"


e2e_steps() {
  # sway's own repeat, named so the hold below is long enough for it: 600
  # ms before the first repeat, then 25 a second.
  wl_start_sway 1920x1080 "input type:keyboard repeat_delay 600" "input type:keyboard repeat_rate 25"
  wl_protect_saver "$PASSWORD"

  e2e_start_saver /s
  e2e_wait_for_screen 10 wl_board_alone "$E2E_WORK/board.png" ||
    e2e_fail "no board; stderr: $(cat "$E2E_WORK/saver.err")"
  wl_type -k space
  e2e_wait_for_screen 10 e2e_dialog_shown "$E2E_WORK/prompt.png" || e2e_fail "no password prompt"
  # Held for 4 s: 600 ms and 19 repeats fill the field with time to spare.
  wl_run wtype -s 200 -P a -s 4000 -p a -s 300 -k BackSpace -s 1500 b -k Return
  e2e_expect_exit 0 20

  # sway told to repeat nothing: the same hold types one "a".
  wl_swaymsg input type:keyboard repeat_rate 0
  wl_protect_saver "ab"
  e2e_start_saver /s
  e2e_wait_for_screen 10 wl_board_alone "$E2E_WORK/board2.png" ||
    e2e_fail "no board; stderr: $(cat "$E2E_WORK/saver.err")"
  wl_type -k space
  e2e_wait_for_screen 10 e2e_dialog_shown "$E2E_WORK/prompt2.png" || e2e_fail "no password prompt"
  wl_run wtype -s 200 -P a -s 2000 -p a b -k Return
  e2e_expect_exit 0 20
}

wl_main "$@"
