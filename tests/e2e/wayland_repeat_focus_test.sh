#!/usr/bin/env bash
# Key repeat on Wayland through our own compositor's exact events, in the
# password prompt: a held key repeats at the rate wl_keyboard.repeat_info
# gives; it stops when the keyboard's focus goes (wl_keyboard.leave) with
# the key still down, and does not start again when the focus comes back
# with the key listed as held; a rate of 0 repeats nothing. Each password
# is one that only the right behaviour types: twenty characters that a
# held key alone can give, or "ab" where a repeat too many adds an "a".
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/test_compositor_lib.sh"

PROTECT_SAVER=${KELDORAN_E2E_PROTECT_SAVER:?is the helper that sets a password}

prompt_shown() { tc_snapshot "$1" && e2e_dialog_shown "$1"; }

# A protected saver with PASSWORD, its prompt open on a keyboard that
# repeats 50 times a second after 200 ms.
open_prompt() {
  "$PROTECT_SAVER" "$KELDORAN_PROFILE_DIR" "$1" || e2e_fail "cannot write the profile"
  tc_start --script
  e2e_start_saver /s
  tc_board_up
  tc_send "repeat 50 200" "enter" "type space"
  e2e_wait_for 10 prompt_shown "$E2E_WORK/prompt.ppm" || e2e_fail "no password prompt"
}

# The password typed ends the saver, and the compositor saw no breach.
expect_unlocked() {
  e2e_wait_for 15 e2e_saver_ended || e2e_fail "$1: the field did not hold the password (a repeat too many or too few)"
  e2e_expect_exit 0
  tc_stop "$1"
}

e2e_steps() {
  # Held 1.5 s: 200 ms and 19 repeats fill the field. One BackSpace frees
  # a place for the "b"; the pause after it is longer than the delay, so a
  # BackSpace that went on repeating would clear the field.
  open_prompt "aaaaaaaaaaaaaaaaaaab"
  tc_send "press a"
  sleep 1.5
  tc_send "release a" "type BackSpace"
  sleep 1
  tc_send "type b" "type Return"
  expect_unlocked held

  # The focus goes with "a" down, then comes back with it still down; a
  # repeat in either pause would add dozens of "a".
  open_prompt "ab"
  tc_send "press a" "leave"
  sleep 1
  tc_send "enter a"
  sleep 1
  tc_send "release a" "type b" "type Return"
  expect_unlocked focus

  open_prompt "ab"
  tc_send "repeat 0 200" "press a"
  sleep 1
  tc_send "release a" "type b" "type Return"
  expect_unlocked rate_zero
}

tc_main
